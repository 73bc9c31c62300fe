#pragma once
// The overlay's own event channel, kept on the live overlay's scene object. It has no event
// types yet, so nothing raises or listens to it.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Orvane::Options::Events {

class OptionsEvent : public engine::Behaviour {
public:
    enum class Type {};
    enum class Status { Ok = 0, Error = 1, Network_Error = 2, Http_Error = 3 };
    struct Response {
        Status eventStatus = Status::Ok;
    };
    using ListenerType = engine::Listener<const Response&>;

    static void AddEventListener(Type type, ListenerType listener);
    static void RemoveEventListener(Type type, const ListenerType& listener);
    static void InvokeEvent(Type type, const Response& response);

    /// The channel on the live overlay, made on first use; null (and an error line) without one.
    static OptionsEvent* GetInstance();

private:
    std::map<Type, std::vector<ListenerType>> dictionary;
};

}  // namespace Orvane::Options::Events
