#pragma once
// How the exerciser's steps send and answer: a step logs its line, subscribes its handler and
// calls the service; a handler logs its outcome line and leaves its channel.
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "examples/ExamplesRestAPI.h"
#include "network/events/ResponseBase.h"

namespace Game {

/// The handler's decorated status word, the answer's status text, code and error text.
template <class Response>
std::string OutcomeLine(std::string_view service, std::string_view handler, const Response& response) {
    return std::string(service) + ": " + std::string(handler) +
           " eventStatus: " + ExamplesRestAPI::ColorIt(Orvane::Network::Events::StatusName(response.eventStatus)) +
           ", status: " + response.status.value_or("") + ", code: " + std::to_string(response.code) +
           ", error: " + response.error.value_or("");
}

template <class Channel, class Client, class Call>
void ExamplesRestAPI::Send(const std::string& line, Client* service,
                           void (ExamplesRestAPI::*handler)(const typename Channel::Response&), Call call) {
    engine::Log::Info(line);
    if (!service) {
        // No client (network services off): nothing can answer, so the chain ends here.
        engine::Log::Warning("The gateway client is not running: nothing was sent");
        if (testing_) Finish();
        return;
    }
    Channel::AddEventListener(typename Channel::Type{}, Channel::ListenerType::Of(this, handler));
    call(*service);
}

// Every channel has one event type; a handler leaves its channel on the first answer.
template <class Channel>
void ExamplesRestAPI::Received(void (ExamplesRestAPI::*handler)(const typename Channel::Response&)) {
    Channel::RemoveEventListener(typename Channel::Type{}, Channel::ListenerType::Of(this, handler));
}

}  // namespace Game
