#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

World* World::current_ = nullptr;

namespace {
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;  // main thread only, in creation order
    return worlds;
}
}  // namespace

World::World() {
    LiveWorlds().push_back(this);
    current_ = this;
}

World::~World() {
    // Tear everything down while this world is current, so destructors can reach it.
    World* outer = current_;
    current_ = this;
    tasks_.DestroyAll();
    tree_.TearDownAll();
    tasks_.DestroyAll();  // those started by teardown callbacks on objects not yet gone
    systems_.clear();
    // Another world that was current stays so (a host replaced by a new one); when this one was
    // current, the newest of the others takes over.
    auto& live = LiveWorlds();
    std::erase(live, this);
    current_ = outer && outer != this ? outer : (live.empty() ? nullptr : live.back());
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
