#pragma once
// The pattern every service event channel follows: a component created on first use on the
// core's scene object, holding per event type an ordered list of listeners. Listeners made from
// the same object and member compare equal, so a handler removes itself with a newly made one.
#include <map>
#include <optional>
#include <vector>

#include "core/Tamble.h"
#include "core/Trace.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Orvane::Network::Events {

/// Where a channel's "no core" warning goes.
enum class WarningSink { PlatformLog, Trace };

/// Status of every event record.
enum class EventStatus { Ok = 0, Error = 1, NetworkError = 2, HttpError = 3 };

template <class Channel, class TypeT, class ResponseT, WarningSink warningSink>
class EventChannel : public engine::Behaviour {
public:
    using Type = TypeT;
    using Response = ResponseT;
    using ListenerType = engine::Listener<const Response&>;

    static void AddEventListener(Type type, ListenerType listener) {
        Channel* channel = GetInstance();
        if (!channel) return;
        (*channel->dictionary)[type].push_back(std::move(listener));
    }

    /// Removes every entry equal to the listener; an emptied list stays.
    static void RemoveEventListener(Type type, const ListenerType& listener) {
        Channel* channel = GetInstance();
        if (!channel) return;
        auto found = channel->dictionary->find(type);
        if (found == channel->dictionary->end()) return;
        std::erase(found->second, listener);
    }

    /// Delivers to the listeners present when delivery begins, in the order they were added.
    static void InvokeEvent(Type type, const Response& response) {
        Channel* channel = GetInstance();
        if (!channel) return;
        auto found = channel->dictionary->find(type);
        if (found == channel->dictionary->end()) return;
        const std::vector<ListenerType> snapshot = found->second;
        bool expired = false;
        for (const ListenerType& listener : snapshot) {
            expired |= listener.Expired();
            listener(response);
        }
        if (expired) std::erase_if(channel->dictionary->at(type), [](const ListenerType& l) { return l.Expired(); });
    }

    /// Whether a live channel component exists (it is made on first use).
    static bool Exists() { return static_cast<bool>(instance); }

protected:
    static Channel* GetInstance() {
        if (Channel* live = instance.Get()) return live;
        Core::Tamble* core = Core::Tamble::Instance();
        if (!core || !core->gameObject.IsAlive() || core->gameObject.IsDestroyPending()) {
            WarnMissingCore();
            return nullptr;
        }
        Channel& created = core->gameObject.template AddComponent<Channel>();
        instance = &created;
        if (!created.dictionary) created.dictionary.emplace();
        return &created;
    }

private:
    static void WarnMissingCore() {
        if constexpr (warningSink == WarningSink::Trace) {
            Tools::Trace::LogWarning("Tamble prefab is missing!");
        } else {
            engine::Log::Warning("Tamble prefab is missing!");
        }
    }

    static inline engine::Ref<Channel> instance;
    std::optional<std::map<Type, std::vector<ListenerType>>> dictionary;
};

}  // namespace Orvane::Network::Events
