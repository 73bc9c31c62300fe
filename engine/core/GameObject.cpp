/*
 * Forwards creation, lookup, destruction and activation to the current world's scene tree, and
 * keeps the component list that the object itself owns. AddComponent builds a component under
 * ConstructingOwner, then Attach stores it and reports it to the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

// Returned by reference so AddComponent can set it and put the previous owner back, even when one
// constructor adds components to another object.
GameObject*& detail::ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().Tree().CreateObject(std::move(name), parent);
}

GameObject& GameObject::Instantiate(const Template& prototype, Transform* parent) {
    return World::Current().Tree().Instantiate(prototype, parent);
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().Tree().Find(name); }

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current().Tree().Destroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Current().Tree().Destroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().Tree().MakePersistent(*object);
}

void GameObject::Reserve(size_t count) {
    Object::Reserve<GameObject>(count);
    ObjectStorage::Reserve(kUsualComponents * sizeof(ComponentList::value_type), count);
}

void GameObject::SetActive(bool active) { World::Current().Tree().SetActive(*this, active); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Most objects carry a few components: room for them at once, not one growth per component.
    if (components_.empty()) components_.reserve(kUsualComponents);
    // Stored before the tree hears of it; ref stays valid because the list moves pointers, not
    // components.
    components_.push_back(std::move(component));
    World::Current().Tree().OnComponentAttached(ref);
    return ref;
}

}  // namespace engine
