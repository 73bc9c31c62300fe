#pragma once
// A named node of a scene: an active flag, a transform and a list of components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;

/// A template ("prefab"): builds a fresh object tree under the given parent and returns its root.
using Template = std::function<GameObject&(Transform* parent)>;

class GameObject final : public Object {
public:
    /// A new active object, last child of parent, or a root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// Builds a template's tree; its components wake once the whole tree exists.
    static GameObject& Instantiate(const Template& prototype, Transform* parent = nullptr);
    /// The first object active in the hierarchy with exactly this name, in any loaded scene.
    static GameObject* Find(std::string_view name);
    /// Deferred to the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// Keeps a root object (and its tree) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

private:
    // Beside the transform's fields, which follow: the renderer and the UI read both for every
    // object of every frame, so together they take fewer cache lines.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;

public:
    Transform transform{*this};
    std::string name;
    std::string tag;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    Scene* GetScene() const { return scene_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) found.push_back(t);
        return found;
    }
    /// This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : transform.ChildrenStorage())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* c = t->gameObject.GetComponent<T>()) return c;
        return nullptr;
    }
    /// In the object storage, as the object itself is.
    using ComponentList = std::vector<std::unique_ptr<Component>, StorageAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return components_; }
    /// Room for `count` more objects with their lifetime tokens and their first components' list.
    static void Reserve(size_t count);

private:
    friend class SceneTree;
    friend class Component;
    /// The component as a T, or null. A final type is told by the component's own type alone,
    /// without the search of its bases a cast makes.
    template <typename T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>) return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else return dynamic_cast<T*>(component);
    }
    explicit GameObject(std::string objectName) : name(std::move(objectName)) {}
    Component& Attach(std::unique_ptr<Component> component);

    static constexpr size_t kUsualComponents = 4;
    Scene* scene_ = nullptr;
    ComponentList components_;
};

namespace detail {
/// The object a component being constructed belongs to (components take it in their constructor).
GameObject*& ConstructingOwner();
}  // namespace detail

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    GameObject* previous = detail::ConstructingOwner();
    detail::ConstructingOwner() = this;
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        detail::ConstructingOwner() = previous;
        throw;
    }
    detail::ConstructingOwner() = previous;
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject.GetComponent<T>();
}

}  // namespace engine
