/*
 * Gives the listing, loading, saving and removing of app states a channel each, so a listener on
 * one doesn't see the others' events. Each types struct comes before its channel because the
 * base-class arguments need it. A missing-core warning from these channels goes to the engine log.
 */
#pragma once
// The app-state service's channels.
#include <vector>

#include "network/data/SlotMetadata.h"
#include "network/events/ResponseBase.h"

namespace Orvane::Network::Events {

struct AppState_GetAppStatesEventTypes {
    // Named in the singular, unlike the operation.
    enum class Type { GetAppState = 0 };
    struct Response : ResponseBase {
        // Empty by default, so eventStatus is what tells a failed listing from one with no slots.
        std::vector<Data::SlotMetadata> slots;
    };
};
class AppState_GetAppStatesEvent
    : public EventChannel<AppState_GetAppStatesEvent, AppState_GetAppStatesEventTypes::Type,
                          AppState_GetAppStatesEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct AppState_LoadAppStateEventTypes {
    enum class Type { LoadAppState = 0 };
    struct Response : ResponseBase {
        // Absent by default, which differs from a present but empty state.
        std::optional<std::string> state;  // decoded
    };
};
class AppState_LoadAppStateEvent
    : public EventChannel<AppState_LoadAppStateEvent, AppState_LoadAppStateEventTypes::Type,
                          AppState_LoadAppStateEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct AppState_SaveAppStateEventTypes {
    enum class Type { SaveAppState = 0 };
    // Adds no fields, yet is a distinct type, so this channel's ListenerType differs from that of
    // the remove channel.
    struct Response : ResponseBase {};
};
class AppState_SaveAppStateEvent
    : public EventChannel<AppState_SaveAppStateEvent, AppState_SaveAppStateEventTypes::Type,
                          AppState_SaveAppStateEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct AppState_RemoveAppStateEventTypes {
    enum class Type { RemoveAppState = 0 };
    struct Response : ResponseBase {};
};
class AppState_RemoveAppStateEvent
    : public EventChannel<AppState_RemoveAppStateEvent, AppState_RemoveAppStateEventTypes::Type,
                          AppState_RemoveAppStateEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

}  // namespace Orvane::Network::Events
