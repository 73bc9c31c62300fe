#pragma once
// The server-status service: the gateway's status and its clock.
#include <cstdint>
#include <optional>
#include <string>

#include "network/CommonData.h"
#include "network/ServiceBase.h"
#include "network/events/AppConfigEvents.h"

namespace Orvane::Network {

class ServerStatus : public ServiceBase {
public:
    void GetServerStatus(const OptionalText& token);

    /// Milliseconds since 1970-01-01 00:00:00 UTC as the device's local time; nothing outside
    /// the years 1 to 9999.
    static std::optional<Events::LocalDateTime> LocalDateTimeOf(int64_t milliseconds);

protected:
    std::string Service() const override { return "ServerStatus"; }
};

}  // namespace Orvane::Network
