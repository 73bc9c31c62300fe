/*
 * Binds a new component to the object it is being added to, and hands a behaviour's enabling,
 * tasks and delayed calls to the current world, which acts on them.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// AddComponent sets this owner around construction; outside it the owner is null and construction
// throws.
GameObject& TakeOwner() {
    GameObject* owner = detail::ConstructingOwner();
    if (!owner) throw std::logic_error("components are created with GameObject::AddComponent");
    return *owner;
}
}  // namespace

// transform is read through gameObject, so gameObject must stay declared first.
Component::Component() : gameObject(TakeOwner()), transform(gameObject.transform) {}

Component::~Component() = default;

void Behaviour::SetEnabled(bool enabled) { World::Current().Tree().SetEnabled(*this, enabled); }

Coroutine Behaviour::StartCoroutine(Task task) { return World::Current().Tasks().StartTask(*this, std::move(task)); }

void Behaviour::StopCoroutine(const Coroutine& coroutine) { World::Current().Tasks().StopTask(coroutine); }

void Behaviour::StopAllCoroutines() { World::Current().Tasks().StopTasksOf(*this); }

void Behaviour::Invoke(std::function<void()> fn, float delay) { World::Current().Tasks().Invoke(*this, std::move(fn), delay); }

void Behaviour::CancelInvoke() { World::Current().Tasks().CancelInvokes(*this); }

bool Behaviour::IsInvoking() const { return World::Current().Tasks().HasInvokes(*this); }

}  // namespace engine
