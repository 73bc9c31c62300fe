/*
 * Asks the gateway for its status and clock and converts that clock to the device's local time.
 * GetServerStatus hands Run a handler that calls LocalDateTimeOf on the answer's milliseconds and
 * fills the event only if the conversion works. A time that cannot be converted ends the operation
 * without an event.
 */
#include "network/ServerStatus.h"

#include <ctime>

#include "network/AppConfigRecords.h"

namespace Orvane::Network {

using Events::ServerStatus_GetServerStatusEvent;

namespace {
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z.
constexpr int64_t kFirstMillisecond = -62135596800000;
constexpr int64_t kLastMillisecond = 253402300799999;
}  // namespace

std::optional<Events::LocalDateTime> ServerStatus::LocalDateTimeOf(int64_t milliseconds) {
    // Both limits are themselves accepted.
    if (milliseconds < kFirstMillisecond || milliseconds > kLastMillisecond) return std::nullopt;
    int64_t millisecond = milliseconds % 1000;
    int64_t seconds = milliseconds / 1000;
    // C++ division rounds toward zero, so times before 1970 need a correction: -1500 gives -1 s
    // and -500 ms, which becomes -2 s and 500 ms. The millisecond part thus stays within 0 to 999.
    if (millisecond < 0) {
        millisecond += 1000;
        seconds -= 1;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) return std::nullopt;
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return Events::LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,         local.tm_hour,
                                 local.tm_min,         local.tm_sec,     static_cast<int>(millisecond)};
}

void ServerStatus::GetServerStatus(const OptionalText& token) {
    auto rules = StatusRules<ServerStatus_GetServerStatusEvent, ServerStatus_GetServerStatus>(
        "ServerStatus.GetServerStatus");
    rules.onOk = [](const ServerStatus_GetServerStatus::ResponseData& data, const std::string&,
                    ServerStatus_GetServerStatusEvent::Response& response) {
        const std::optional<Events::LocalDateTime> dateTime = LocalDateTimeOf(data.now);
        // Thrown before the event is touched; Exchange catches it, logs the reason and raises
        // nothing.
        if (!dateTime) throw UnreadableAnswer("now is outside the dates that can be shown");
        response.status = data.status;
        response.milliseconds = data.now;
        response.dateTime = *dateTime;
    };
    Run([=] { return ServerStatus_GetServerStatus::Request(token); }, std::move(rules));
}

}  // namespace Orvane::Network
