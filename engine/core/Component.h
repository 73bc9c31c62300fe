#pragma once
// Components live on game objects; behaviours add an enabled flag, the per-frame calls, tasks and
// delayed calls. The engine calls the lifecycle methods; derived classes override what they need.
#include <cstddef>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;

class Behaviour;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject;
    Transform& transform;

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool IsAwake() const { return awake_; }
    /// This component as a behaviour, or null; the object model asks it of every component it
    /// wakes or enables, where a cast costs a search of the type's bases.
    virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class SceneTree;
    friend class Scheduler;
    bool awake_ = false;
    bool destroyPending_ = false;
};

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return effectivelyEnabled_; }

    virtual void Start() {}
    // The empty base bodies tell the world that this type has no such per-frame work, so it is not
    // called again (most behaviours of a big board have none). Overrides do not call them.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    /// A world object with a collider: the press and the release both hit it.
    virtual void OnMouseUpAsButton() {}
    /// An animation event on this object's animation player names a handler.
    virtual void OnAnimationEvent(const std::string& /*handler*/) {}

    /// Runs the task at once until its first wait; it then belongs to this behaviour.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    /// Calls fn after delay seconds of scaled game time.
    void Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

private:
    friend class SceneTree;
    friend class Scheduler;
    bool enabled_ = true;
    bool effectivelyEnabled_ = false;
    bool started_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    int taskCount_ = 0;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t slot_ = kNoSlot;         // index in the world's list of every behaviour
    size_t tickingSlot_ = kNoSlot;  // index in the world's per-frame list while on it
};

}  // namespace engine
