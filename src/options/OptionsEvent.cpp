/*
 * Passes overlay events to listeners grouped by type. The static calls go through GetInstance,
 * which returns the live channel or adds one to the overlay's object. Without an overlay they log
 * an error and do nothing.
 */
#include "options/OptionsEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "options/Options.h"

namespace Orvane::Options::Events {

namespace {
engine::Ref<OptionsEvent>& LiveChannel() {
    static engine::Ref<OptionsEvent> channel;
    return channel;
}
}  // namespace

OptionsEvent* OptionsEvent::GetInstance() {
    if (OptionsEvent* live = LiveChannel().Get()) return live;
    Options* overlay = Options::Instance();
    if (!overlay) {
        engine::Log::Error("Options prefab is missing!");
        return nullptr;
    }
    OptionsEvent& created = overlay->gameObject.AddComponent<OptionsEvent>();
    LiveChannel() = &created;
    return &created;
}

void OptionsEvent::AddEventListener(Type type, ListenerType listener) {
    if (OptionsEvent* channel = GetInstance()) channel->dictionary[type].push_back(std::move(listener));
}

void OptionsEvent::RemoveEventListener(Type type, const ListenerType& listener) {
    OptionsEvent* channel = GetInstance();
    if (!channel) return;
    auto found = channel->dictionary.find(type);
    // Erases every equal entry, so a listener added twice is gone after one removal.
    if (found != channel->dictionary.end()) std::erase(found->second, listener);
}

void OptionsEvent::InvokeEvent(Type type, const Response& response) {
    OptionsEvent* channel = GetInstance();
    if (!channel) return;
    auto found = channel->dictionary.find(type);
    if (found == channel->dictionary.end()) return;
    // Listeners may add or remove entries while they are being called. The copy keeps the loop
    // valid, and a listener removed midway is still called in this round.
    const std::vector<ListenerType> snapshot = found->second;
    for (const ListenerType& listener : snapshot) listener(response);
}

}  // namespace Orvane::Options::Events
