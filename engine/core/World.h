#pragma once
// The running engine, assembled from parts that each hold one idea: the clock, the scene tree
// (objects, lifecycle, destruction), the scene loader (build list, loads), the scheduler (tasks,
// delayed calls), the input of this frame, and the systems the host installs. Step runs one frame
// in its fixed order. One world is current at a time; the static façades (Time, Input,
// SceneManager, GameObject::Find) read it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputState.h"

namespace engine {

namespace detail {
inline size_t NextLocalSlot() {
    static size_t next = 0;  // main thread only
    return next++;
}
template <typename T>
size_t LocalSlot() {
    static const size_t slot = NextLocalSlot();
    return slot;
}
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    /// One frame: clock, scene activation, input, updates, tasks, late updates, render, end of frame.
    void Step(double frameSeconds, const std::vector<InputEvent>& events = {});

    engine::Clock& Clock() { return clock_; }
    const engine::Clock& Clock() const { return clock_; }
    SceneTree& Tree() { return tree_; }
    const SceneTree& Tree() const { return tree_; }
    SceneLoader& Loader() { return loader_; }
    Scheduler& Tasks() { return tasks_; }
    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }

    Vec2i ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2i size) { screenSize_ = size; }
    /// Pixels per millimetre of the real screen, so sizes a finger needs can be met.
    float ScreenPixelsPerMillimetre() const { return pixelsPerMillimetre_; }
    void SetScreenPixelsPerMillimetre(float density) {
        if (density != pixelsPerMillimetre_) SceneChanges::Mark();
        pixelsPerMillimetre_ = density;
    }
    /// Whether the systems draw in step 8 (off for pure logic tests).
    void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    bool IsPointerOverUi(Vec2 screenPoint);

    /// This world's own T (a registry, a cache, scratch buffers), made on first use. It outlives
    /// the world's objects, so their destructors can still reach it.
    template <typename T>
    T& Local() {
        const size_t slot = detail::LocalSlot<T>();
        if (slot >= locals_.size()) locals_.resize(slot + 1);
        if (!locals_[slot]) locals_[slot] = std::make_shared<T>();
        return *static_cast<T*>(locals_[slot].get());
    }

private:
    static World* current_;

    engine::Clock clock_;
    Scheduler tasks_{clock_};
    SceneTree tree_{tasks_};
    SceneLoader loader_;
    InputState input_;
    Vec2i screenSize_{1920, 1080};
    float pixelsPerMillimetre_ = 96 / 25.4f;
    bool renderingEnabled_ = true;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::shared_ptr<void>> locals_;  // by detail::LocalSlot
};

}  // namespace engine
