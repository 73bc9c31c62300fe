#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace engine {

World* World::current_ = nullptr;

namespace {
constexpr double kTimeEpsilon = 1e-6;  // fixed steps accumulate rounding; a wait is due within it
}

World::World() : previous_(current_) {
    current_ = this;
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    InstallDefaultSystems(*this);
}

World::~World() {
    // Tear everything down while this world is still current, so destructors can reach it.
    current_ = this;
    for (auto& task : tasks_) task->DestroyFrames();
    tasks_.clear();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) Unload(**it);
    // Tasks started by teardown callbacks on objects not yet gone.
    for (auto& task : tasks_) task->DestroyFrames();
    tasks_.clear();
    scenes_.clear();
    systems_.clear();
    locals_.clear();
    current_ = previous_;
}

World& World::Current() {
    if (!current_) throw std::logic_error("no engine world is running");
    return *current_;
}

bool World::HasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------- the frame

void World::Step(double frameSeconds, const std::vector<InputEvent>& events) {
    World* outer = current_;
    current_ = this;

    // 1. Clock.
    ++frameCount_;
    unscaledDeltaTime_ = frameSeconds;
    deltaTime_ = frameSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;

    // 2. A completed scene load activates.
    ActivatePendingScene();

    // 3. Input.
    input_.BeginFrame(events);

    // 4. Pointer and keyboard delivery: UI first, then world colliders.
    for (auto& system : systems_) system->DeliverInput(*this);
    DeliverWorldClicks();

    // 5. Start, then Update.
    RunStarts();
    RunUpdates(false);

    // 6. Tasks waiting for a frame, seconds or an operation; due delayed calls.
    for (auto& poll : pollers_) poll();
    ResumeTasks(false);
    RunDelayedCalls();

    // 7. LateUpdate, animations and tweens.
    RunUpdates(true);
    for (auto& system : systems_) system->Advance(*this, deltaTime_, unscaledDeltaTime_);

    // 8. Render.
    if (renderingEnabled_) {
        drawList_.Reset(screenSize_);
        for (auto& system : systems_) system->Render(*this, drawList_);
    }

    // 9. End of frame.
    ResumeTasks(true);
    ProcessDestroys();
    ReleaseFinishedTasks();
    for (auto& load : pendingLoads_) load->ready_ = true;

    current_ = outer ? outer : this;
}

// ---------------------------------------------------------------- scenes

void World::AddSceneToBuild(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
}

const std::string& World::SceneNameAt(int buildIndex) const { return buildList_.at(buildIndex).name; }

int World::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return false;
    }
    pendingScene_ = buildIndex;
    return true;
}

bool World::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build");
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>(buildIndex);
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return nullptr;
    }
    pendingLoads_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

void World::ActivatePendingScene() {
    // The newest request wins; a ready asynchronous load counts as a request made now.
    std::shared_ptr<SceneLoad> activating;
    for (auto& load : pendingLoads_)
        if (load->ready_) activating = load;
    int target = pendingScene_;
    if (activating) target = activating->buildIndex_;
    if (target < 0) return;
    pendingScene_ = -1;
    BuildScene(target);
    std::erase_if(pendingLoads_, [](const std::shared_ptr<SceneLoad>& load) {
        if (!load->ready_) return false;
        load->done_ = true;
        return true;
    });
}

void World::BuildScene(int buildIndex) {
    // Single mode: every loaded scene goes, except the objects kept across loads.
    while (scenes_.size() > 1) {
        Unload(*scenes_.back());
        scenes_.pop_back();
    }
    pressedCollider_.Reset();
    scenes_.push_back(std::make_unique<Scene>(buildList_[buildIndex].name, buildIndex));
    activeScene_ = scenes_.back().get();
    ConstructionScope scope(*this);
    buildList_[buildIndex].builder(*activeScene_);
}

// ---------------------------------------------------------------- objects

GameObject::~GameObject() = default;

GameObject& World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    // Made inside a tree that is going away: it never wakes and goes with that tree.
    const bool refused = parent ? IsTearingDown(parent->gameObject) : activeScene_ && activeScene_->unloading_;
    if (refused) {
        ref.destroyPending_ = true;
        Log::Error("Cannot create " + ref.name + " inside a tree that is being destroyed");
    }
    if (parent) {
        ref.scene_ = parent->gameObject.scene_;
        ref.transform.parent_ = parent;
        ref.activeInHierarchy_ = parent->gameObject.activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        if (!activeScene_) {
            // Before any scene is loaded, objects go with those kept across loads.
            activeScene_ = scenes_.front().get();
        }
        ref.scene_ = activeScene_;
        activeScene_->Roots().push_back(std::move(object));
    }
    return ref;
}

GameObject& World::Instantiate(const Template& prototype, Transform* parent) {
    ConstructionScope scope(*this);
    return prototype(parent);
}

GameObject* World::FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
    for (const auto& o : objects) {
        if (!o->activeInHierarchy_) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindIn(o->transform.children_, name)) return found;
    }
    return nullptr;
}

GameObject* World::Find(std::string_view name) const {
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (GameObject* found = FindIn(scenes_[i]->Roots(), name)) return found;
    return FindIn(scenes_.front()->Roots(), name);
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) {
        if (IsTearingDown(object)) Log::Error("Cannot destroy " + object.name + ": it is being destroyed already");
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) {
        if (IsTearingDown(component.gameObject))
            Log::Error("Cannot destroy a component of " + component.gameObject.name + ": it is being destroyed already");
        return;
    }
    component.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    if (Transform* parent = object.transform.parent_) return parent->children_;
    return object.scene_->Roots();
}

void World::MakePersistent(GameObject& object) {
    if (IsTearingDown(object)) {
        Log::Error("Cannot keep " + object.name + " across loads: it is being destroyed");
        return;
    }
    if (object.transform.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name);
        return;
    }
    Scene& persistent = PersistentScene();
    if (object.scene_ == &persistent) return;
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = &persistent;
        for (auto& child : o.transform.children_) move(*child);
    };
    move(object);
    persistent.Roots().push_back(std::move(owned));
}

void World::Reparent(GameObject& object, Transform* parent) {
    if (parent == object.transform.parent_) return;
    if (IsTearingDown(object) || (parent && IsTearingDown(parent->gameObject))) {
        Log::Error("Cannot move " + object.name + " into or out of a tree that is being destroyed");
        return;
    }
    if (parent && parent->IsChildOf(object.transform)) {
        Log::Error("Cannot parent " + object.name + " under its own descendant");
        return;
    }
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    Scene* scene = parent ? parent->gameObject.scene_ : object.scene_;
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = scene;
        for (auto& child : o.transform.children_) move(*child);
    };
    move(object);
    object.transform.parent_ = parent;
    ++hierarchyVersion_;
    if (parent) parent->children_.push_back(std::move(owned));
    else scene->Roots().push_back(std::move(owned));
    RefreshHierarchy(object, parent ? parent->gameObject.activeInHierarchy_ : true);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    const Transform* parent = object.transform.parent_;
    RefreshHierarchy(object, parent ? parent->gameObject.activeInHierarchy_ : true);
}

void World::RefreshHierarchy(GameObject& object, bool parentActive) {
    const bool nowActive = parentActive && object.activeSelf_;
    const bool changed = nowActive != object.activeInHierarchy_;
    object.activeInHierarchy_ = nowActive;
    if (changed) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (nowActive && !c.awake_ && !c.destroyPending_ && constructionDepth_ == 0) Wake(c);
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                RefreshBehaviour(*b);
                if (!nowActive) StopTasksOf(*b);
            }
        }
    }
    for (size_t i = 0; i < object.transform.children_.size(); ++i)
        RefreshHierarchy(*object.transform.children_[i], nowActive);
}

void World::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    RefreshBehaviour(behaviour);
}

void World::RefreshBehaviour(Behaviour& b) {
    const bool should = b.awake_ && b.enabled_ && b.gameObject.activeInHierarchy_ && !b.destroyPending_;
    if (should == b.effectivelyEnabled_) return;
    b.effectivelyEnabled_ = should;
    if (should) b.OnEnable();
    else b.OnDisable();
}

void World::OnComponentAttached(Component& component) {
    if (IsTearingDown(component.gameObject)) {
        // Kept inert on the object, so the caller's reference stays good until the object goes.
        component.destroyPending_ = true;
        Log::Error("Cannot add a component to " + component.gameObject.name + ": it is being destroyed");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        b->slot_ = behaviours_.size();
        behaviours_.push_back(b);
        b->tickingSlot_ = ticking_.size();
        ticking_.push_back(b);
    }
    if (constructionDepth_ > 0) {
        pendingWakes_.emplace_back(&component);
        return;
    }
    if (component.gameObject.activeInHierarchy_) Wake(component);
}

void World::Wake(Component& component) {
    component.awake_ = true;
    component.Awake();
    if (!component.IsAlive()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) RefreshBehaviour(*b);
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) { ++world_.constructionDepth_; }

World::ConstructionScope::~ConstructionScope() {
    if (--world_.constructionDepth_ == 0) world_.FlushPendingWakes();
}

void World::FlushPendingWakes() {
    // A scope opened while waking flushes only its own components.
    const std::vector<Ref<Component>> batch = std::move(pendingWakes_);
    pendingWakes_.clear();
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.Get();
        if (c && !c->awake_ && !c->destroyPending_ && c->gameObject.activeInHierarchy_) Wake(*c);
    }
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        if (!c) continue;
        GameObject& owner = c->gameObject;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b) {
            StopTasksOf(*b);
            RefreshBehaviour(*b);
        }
        if (c->awake_) c->OnDestroy();
        auto& list = owner.components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            if (b) ForgetBehaviour(*b);
            list.erase(it);
        }
    }
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].Get()) DestroyNow(*o);
    destroyQueue_.clear();
    if (deadBehaviours_ > 256 && deadBehaviours_ > behaviours_.size() / 4) CompactBehaviours();
    if (deadTicking_ > 0) CompactTicking();
}

void World::Unload(Scene& scene) {
    scene.unloading_ = true;
    auto& roots = scene.Roots();
    while (!roots.empty()) DestroyNow(*roots.back());
}

void World::DestroyNow(GameObject& object) {
    // The whole tree is pending before any callback runs, so callbacks cannot change it.
    ++teardownDepth_;
    MarkPending(object);
    TearDown(object);
    --teardownDepth_;
}

bool World::IsTearingDown(const GameObject& object) const { return teardownDepth_ > 0 && object.destroyPending_; }

void World::MarkPending(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (auto& child : object.transform.children_) MarkPending(*child);
}

void World::TearDown(GameObject& object) {
    // Children first, last child first, so a parent's OnDestroy still sees nothing half-gone above it.
    auto& children = object.transform.children_;
    while (!children.empty()) TearDown(*children.back());
    // By index over the components present now: those refused during callbacks stay inert.
    auto& components = object.components_;
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) {
            StopTasksOf(*b);
            RefreshBehaviour(*b);
        }
    }
    for (size_t i = 0; i < count; ++i)
        if (components[i]->awake_) components[i]->OnDestroy();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) {
            CancelInvokes(*b);
            ForgetBehaviour(*b);
        }
    }
    // Searched from the back: a tree is torn down last child first.
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](auto& p) { return p.get() == &object; });
    ++hierarchyVersion_;
    if (it != siblings.rend()) siblings.erase(std::next(it).base());  // frees the object and its components
}

void World::ForgetBehaviour(Behaviour& b) {
    if (b.slot_ != Behaviour::kNoSlot) {
        behaviours_[b.slot_] = nullptr;
        b.slot_ = Behaviour::kNoSlot;
        ++deadBehaviours_;
    }
    LeaveTicking(b);
}

void World::LeaveTicking(Behaviour& b) {
    if (b.tickingSlot_ == Behaviour::kNoSlot) return;
    ticking_[b.tickingSlot_] = nullptr;
    b.tickingSlot_ = Behaviour::kNoSlot;
    ++deadTicking_;
}

void World::CompactBehaviours() {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    deadBehaviours_ = 0;
}

void World::CompactTicking() {
    std::erase(ticking_, nullptr);
    for (size_t i = 0; i < ticking_.size(); ++i) ticking_[i]->tickingSlot_ = i;
    deadTicking_ = 0;
}

// ---------------------------------------------------------------- per-frame calls

void World::RunStarts() {
    // Behaviours that become ready while others start also start this frame.
    for (size_t i = 0; i < ticking_.size(); ++i) {
        Behaviour* b = ticking_[i];
        if (!b || b->started_ || !b->effectivelyEnabled_) continue;
        b->started_ = true;
        b->Start();
    }
}

void World::RunUpdates(bool late) {
    const size_t count = ticking_.size();  // behaviours created now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = ticking_[i];
        if (!b || !b->started_ || !b->effectivelyEnabled_) continue;
        if (late) {
            if (b->hasLateUpdate_) b->LateUpdate();
        } else if (b->hasUpdate_) {
            b->Update();
        }
        // Started, and both calls turned out empty: nothing more to do for it each frame.
        if (!b->hasUpdate_ && !b->hasLateUpdate_) LeaveTicking(*b);
    }
    if (late && deadTicking_ > 0) CompactTicking();
}

void World::DeliverWorldClicks() {
    const Vec2 pointer = input_.MousePosition();
    auto colliderUnderPointer = [&]() -> BoxCollider2D* {
        Camera* camera = Camera::Main();
        if (!camera || IsPointerOverUi(pointer)) return nullptr;
        const Vec2 world = camera->ScreenToWorldPoint(Vec3(pointer)).XY();
        return BoxCollider2D::TopmostAt(world);
    };
    if (input_.GetMouseButtonDown(0)) pressedCollider_ = colliderUnderPointer();
    if (input_.GetMouseButtonUp(0)) {
        BoxCollider2D* pressed = static_cast<BoxCollider2D*>(pressedCollider_.Get());
        pressedCollider_.Reset();
        if (pressed && pressed == colliderUnderPointer()) {
            Ref<GameObject> target(&pressed->gameObject);
            for (Behaviour* b : target->GetComponents<Behaviour>()) {
                if (!target) break;
                if (b->IsActiveAndEnabled()) b->OnMouseUpAsButton();
            }
        }
    }
}

bool World::IsPointerOverUi(Vec2 screenPoint) {
    for (auto& system : systems_)
        if (system->RaycastUi(*this, screenPoint)) return true;
    return false;
}

void World::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

// ---------------------------------------------------------------- tasks

Coroutine World::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return {};
    if (!owner.gameObject.activeInHierarchy_ || owner.destroyPending_) {
        Log::Warning("A task cannot start on the inactive object " + owner.gameObject.name);
        return {};
    }
    auto root = std::make_shared<TaskRoot>();
    root->top = task.Release();
    root->top.promise().root = root.get();
    root->resumePoint = root->top;
    root->owner = &owner;
    ++owner.taskCount_;
    tasks_.push_back(root);
    Resume(*root);
    return Coroutine(root);
}

void World::Resume(TaskRoot& root) {
    if (root.finished || root.cancelled || !root.resumePoint) return;
    root.wait = {};
    root.running = true;
    coro::coroutine_handle<> point = root.resumePoint;
    root.resumePoint = {};
    point.resume();
    root.running = false;
    if (root.finished || root.cancelled) {
        if (root.owner && !root.cancelled) --root.owner->taskCount_;
        root.owner = nullptr;
        root.DestroyFrames();
    }
}

void World::StopTask(const Coroutine& coroutine) {
    TaskRoot* root = coroutine.Root().get();
    if (!root || root->finished || root->cancelled) return;
    root->cancelled = true;
    if (root->owner) --root->owner->taskCount_;
    root->owner = nullptr;
    if (!root->running) root->DestroyFrames();
}

void World::StopTasksOf(Behaviour& owner) {
    if (owner.taskCount_ == 0) return;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == &owner) StopTask(Coroutine(tasks_[i]));
}

void World::ResumeTasks(bool endOfFrame) {
    const size_t count = tasks_.size();  // tasks started during this pass wait for their own turn
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TaskRoot> root = tasks_[i];
        if (root->finished || root->cancelled || root->running) continue;
        const TaskWait& w = root->wait;
        bool due = false;
        switch (w.kind) {
            case TaskWait::Kind::Frame: due = !endOfFrame && frameCount_ > w.frame; break;
            case TaskWait::Kind::Seconds: due = !endOfFrame && time_ + kTimeEpsilon >= w.until; break;
            case TaskWait::Kind::Until: due = !endOfFrame && w.predicate && w.predicate(); break;
            case TaskWait::Kind::EndOfFrame: due = endOfFrame; break;
            case TaskWait::Kind::None: break;
        }
        if (due) Resume(*root);
    }
}

void World::ReleaseFinishedTasks() {
    std::erase_if(tasks_, [](const std::shared_ptr<TaskRoot>& r) { return (r->finished || r->cancelled) && !r->running; });
}

void World::Invoke(Behaviour& owner, std::function<void()> fn, double delay) {
    delayedCalls_.push_back({Ref<Behaviour>(&owner), time_ + delay, std::move(fn)});
}

void World::CancelInvokes(const Behaviour& owner) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) { return c.owner.Get() == &owner || !c.owner; });
}

bool World::HasInvokes(const Behaviour& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& c) { return c.owner.Get() == &owner; });
}

void World::RunDelayedCalls() {
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& c) {
        if (!c.owner) return true;
        if (time_ + kTimeEpsilon < c.due) return false;
        due.push_back(std::move(c));
        return true;
    });
    for (DelayedCall& c : due)
        if (c.owner) c.fn();
}

}  // namespace engine
