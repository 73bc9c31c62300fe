/*
 * Gives each token request its own typed channel. A request has two parts: a struct with its event
 * type and response, and a channel class that hands both to the EventChannel template together
 * with itself. The struct stands outside and ahead of the channel because a class's base list
 * cannot name types nested in the class still being defined. Code subscribes by channel class, so
 * the compiler keeps the answers of two requests apart.
 */
#pragma once
// The token service's channels.
#include <vector>

#include "network/events/ResponseBase.h"

namespace Orvane::Network::Events {

struct Token_LoginEventTypes {
    // Services subscribes with a value-initialised Type{}, which is 0, so the value in use must
    // stay 0 here and in the other token channels.
    enum class Type { Login = 0 };
    struct Response : ResponseBase {};
};
class Token_LoginEvent : public EventChannel<Token_LoginEvent, Token_LoginEventTypes::Type,
                                             Token_LoginEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct Token_CreateTokenEventTypes {
    enum class Type { CreateToken = 0 };
    struct Response : ResponseBase {
        // Absent until a token is filled in, which is not the same as an empty text; a reader has
        // to handle both.
        std::optional<std::string> token;
        int32_t sessionTicket = 0;
    };
};
class Token_CreateTokenEvent : public EventChannel<Token_CreateTokenEvent, Token_CreateTokenEventTypes::Type,
                                                   Token_CreateTokenEventTypes::Response, WarningSink::Trace> {
public:
    using Status = EventStatus;
};

struct Token_GetStatusEventTypes {
    enum class Type { GetStatus = 0 };
    struct Response : ResponseBase {};
};
class Token_GetStatusEvent : public EventChannel<Token_GetStatusEvent, Token_GetStatusEventTypes::Type,
                                                 Token_GetStatusEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

// Signing out sends this request without subscribing to the channel, so it goes on without waiting
// for the answer.
struct Token_KillTokenEventTypes {
    enum class Type { KillToken = 0 };
    struct Response : ResponseBase {};
};
class Token_KillTokenEvent : public EventChannel<Token_KillTokenEvent, Token_KillTokenEventTypes::Type,
                                                 Token_KillTokenEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct Token_CreateSwitchUserTokenEventTypes {
    enum class Type { CreateSwitchUserToken = 0 };
    struct Response : ResponseBase {
        std::optional<std::string> login;
        int32_t userId = 0;
        std::optional<std::string> switchUserToken;
    };
};
class Token_CreateSwitchUserTokenEvent
    : public EventChannel<Token_CreateSwitchUserTokenEvent, Token_CreateSwitchUserTokenEventTypes::Type,
                          Token_CreateSwitchUserTokenEventTypes::Response, WarningSink::Trace> {
public:
    using Status = EventStatus;
};

struct Token_ApplySwitchUserTokenEventTypes {
    enum class Type { ApplySwitchUserToken = 0 };
    struct Response : ResponseBase {};
};
class Token_ApplySwitchUserTokenEvent
    : public EventChannel<Token_ApplySwitchUserTokenEvent, Token_ApplySwitchUserTokenEventTypes::Type,
                          Token_ApplySwitchUserTokenEventTypes::Response, WarningSink::Trace> {
public:
    using Status = EventStatus;
};

struct Token_UpdateSwitchUserTokensEventTypes {
    enum class Type { UpdateSwitchUserTokens = 0 };
    struct Response : ResponseBase {
        // Services sends one token and reads the first element; an empty list counts as no
        // verdict.
        std::vector<bool> switchUserTokensValid;
    };
};
class Token_UpdateSwitchUserTokensEvent
    : public EventChannel<Token_UpdateSwitchUserTokensEvent, Token_UpdateSwitchUserTokensEventTypes::Type,
                          Token_UpdateSwitchUserTokensEventTypes::Response, WarningSink::Trace> {
public:
    using Status = EventStatus;
};

}  // namespace Orvane::Network::Events
