#pragma once
// Watching a channel from a test: every event's common fields, and waiting for one answer.
#include <cstdint>
#include <optional>
#include <string>

#include "network/events/ResponseBase.h"

namespace nettest {

struct Outcome {
    int events = 0;
    Orvane::Network::Events::EventStatus status = Orvane::Network::Events::EventStatus::Ok;
    std::optional<std::string> text;
    std::optional<std::string> error;
    int64_t code = -1;
};

template <class Response>
void Note(Outcome& out, const Response& response) {
    ++out.events;
    out.status = response.eventStatus;
    out.text = response.status;
    out.error = response.error;
    out.code = response.code;
}

/// Subscribes for the rest of the test (the channel lives on the test's core).
template <class Channel>
void Watch(Outcome& out) {
    Channel::AddEventListener(static_cast<typename Channel::Type>(0),
                              typename Channel::ListenerType(
                                  [&out](const typename Channel::Response& response) { Note(out, response); }));
}

/// Holds the last response of a channel while it lives.
template <class Channel>
class Last {
public:
    Last()
        : listener([this](const typename Channel::Response& r) {
              response = r;
              ++events;
          }) {
        Channel::AddEventListener(static_cast<typename Channel::Type>(0), listener);
    }
    ~Last() { Channel::RemoveEventListener(static_cast<typename Channel::Type>(0), listener); }
    Last(const Last&) = delete;
    Last& operator=(const Last&) = delete;

    std::optional<typename Channel::Response> response;
    int events = 0;

private:
    typename Channel::ListenerType listener;
};

}  // namespace nettest
