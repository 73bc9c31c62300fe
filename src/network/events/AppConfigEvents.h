/*
 * Defines the channels that deliver the app configuration and the server status to listeners, with
 * the record each one carries. Each channel passes itself to EventChannel as the first argument,
 * which gives it its own listener table and instance. The Type and Response types sit in a
 * separate struct because the channel class is still incomplete when its base is named.
 */
#pragma once
// The app-config and server-status channels.
#include "network/events/ResponseBase.h"

namespace Orvane::Network::Events {

struct AppConfig_GetAppConfigEventTypes {
    enum class Type { GetAppConfig = 0 };
    struct Response : ResponseBase {
        std::optional<std::string> config;  // the whole answer text, envelope included
        std::optional<std::string> urnServiceUrl;
        std::optional<std::string> appUrnPath;
        std::optional<std::string> token;
        int32_t sessionTicket = 0;
        std::optional<std::string> applicationName;
        std::optional<std::string> applicationVersion;
        std::optional<std::string> deploymentType;
        bool saveStateEnabled = false;
        bool saveScoreEnabled = false;
        int32_t saveStateMaxSlots = 0;
        std::optional<std::string> playerName;
        std::optional<std::string> playerGender;
        bool playerLogged = false;
        int32_t playerId = 0;
    };
};
// Its missing-core warning goes through Tools::Trace, while the server-status channel writes to
// the engine log.
class AppConfig_GetAppConfigEvent
    : public EventChannel<AppConfig_GetAppConfigEvent, AppConfig_GetAppConfigEventTypes::Type,
                          AppConfig_GetAppConfigEventTypes::Response, WarningSink::Trace> {
public:
    using Status = EventStatus;
};

/// A moment in the device's local time.
struct LocalDateTime {
    // The defaults add up to 1970-01-01 00:00:00.000, a valid date rather than zeros for month and
    // day.
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Response doesn't derive from ResponseBase, so code written for that base can't take it, and a
// field added there doesn't appear here.
struct ServerStatus_GetServerStatusEventTypes {
    enum class Type { GetServerStatus = 0 };
    // This record orders its common fields differently from the others.
    struct Response {
        EventStatus eventStatus = EventStatus::Ok;
        std::optional<std::string> status;
        int64_t code = 0;
        std::optional<std::string> error;
        int64_t milliseconds = 0;
        LocalDateTime dateTime;
    };
};
class ServerStatus_GetServerStatusEvent
    : public EventChannel<ServerStatus_GetServerStatusEvent, ServerStatus_GetServerStatusEventTypes::Type,
                          ServerStatus_GetServerStatusEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

}  // namespace Orvane::Network::Events
