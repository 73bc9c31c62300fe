#pragma once
// Finding and calling an event's handlers on an object or the nearest ancestor that has one.
#include "engine/core/GameObject.h"

namespace engine {

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

/// The object itself or its nearest ancestor with an enabled handler of this kind.
template <typename Handler>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* o = start; o; o = o->transform.Parent() ? &o->transform.Parent()->gameObject : nullptr)
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

/// Calls every enabled handler of this kind on the object; a handler may destroy or disable it.
template <typename Handler, typename Call>
void Execute(GameObject* object, Call&& call) {
    if (!object) return;
    Ref<GameObject> alive(object);
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!alive || !b || !b->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(c));
    }
}

}  // namespace engine
