#include "engine/core/World.h"

#include <stdexcept>

namespace engine {

World* World::current_ = nullptr;

World::World() : previous_(current_) { current_ = this; }

World::~World() {
    // Tear everything down while this world is still current, so destructors can reach it.
    current_ = this;
    tasks_.DestroyAll();
    tree_.TearDownAll();
    tasks_.DestroyAll();  // those started by teardown callbacks on objects not yet gone
    systems_.clear();
    current_ = previous_;
}

World& World::Current() {
    if (!current_) throw std::logic_error("no engine world is running");
    return *current_;
}

bool World::HasCurrent() { return current_ != nullptr; }

void World::Step(double frameSeconds, const std::vector<InputEvent>& events) {
    World* outer = current_;
    current_ = this;

    // 1. Clock.
    clock_.Tick(frameSeconds);

    // 2. A completed scene load activates.
    if (loader_.ActivatePending(tree_))
        for (auto& system : systems_) system->SceneLoaded(*this);

    // 3. Input.
    input_.BeginFrame(events);

    // 4. Pointer and keyboard delivery: UI first, then world colliders.
    for (auto& system : systems_) system->DeliverInput(*this);

    // 5. Start, then Update.
    tree_.RunStarts();
    tree_.RunUpdates(false);

    // 6. Tasks waiting for a frame, seconds or an operation; due delayed calls.
    tasks_.Poll();
    tasks_.ResumeTasks(false);
    tasks_.RunDelayedCalls();

    // 7. LateUpdate, animations and tweens.
    tree_.RunUpdates(true);
    for (auto& system : systems_) system->Advance(*this, clock_.DeltaTime(), clock_.UnscaledDeltaTime());

    // 8. Render.
    if (renderingEnabled_)
        for (auto& system : systems_) system->Render(*this);

    // 9. End of frame.
    tasks_.ResumeTasks(true);
    tree_.ProcessDestroys();
    tasks_.ReleaseFinishedTasks();
    loader_.EndFrame();

    current_ = outer ? outer : this;
}

bool World::IsPointerOverUi(Vec2 screenPoint) {
    for (auto& system : systems_)
        if (system->RaycastUi(*this, screenPoint)) return true;
    return false;
}

void World::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

}  // namespace engine
