#pragma once
// The fields every service event record starts with.
#include <cstdint>
#include <optional>
#include <string>

#include "network/events/EventChannel.h"

namespace Orvane::Network::Events {

struct ResponseBase {
    EventStatus eventStatus = EventStatus::Ok;
    /// A fixed message, or the status text of the answer.
    std::optional<std::string> status;
    /// The HTTP client's error text; absent when the exchange itself succeeded.
    std::optional<std::string> error;
    /// The HTTP status code of the exchange.
    int64_t code = 0;
};

/// "Ok", "Error", "NetworkError" or "HttpError", as the log shows a status.
inline const char* StatusName(EventStatus status) {
    switch (status) {
        case EventStatus::Ok: return "Ok";
        case EventStatus::Error: return "Error";
        case EventStatus::NetworkError: return "NetworkError";
        case EventStatus::HttpError: return "HttpError";
    }
    return "Unknown";
}

}  // namespace Orvane::Network::Events
