/*
 * Owns the scenes with their objects and takes behaviours through waking, enabling, starting,
 * updating and destruction. Attached components wake at once, or together when the outermost
 * construction scope closes; behaviours also enter two slot-indexed lists, one of which drives the
 * per-frame calls. Changes of active or enabled state meet in RefreshBehaviour, which decides on
 * OnEnable and OnDisable. Destroy only queues, and ProcessDestroys later runs the callbacks and
 * frees the memory. RunStarts has to come before RunUpdates, which passes over behaviours that
 * have not started.
 */
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Scheduler.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::~GameObject() = default;

SceneTree::SceneTree(Scheduler& tasks) : tasks_(tasks) {
    // The persistent scene stays at index 0: BeginScene stops removing at one scene, and the
    // searches start at 1 to visit this one last.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
}

Scene& SceneTree::BeginScene(std::string name, int buildIndex) {
    // Single mode: every loaded scene goes, except the objects kept across loads.
    while (scenes_.size() > 1) {
        // Torn down while still in the list, because each object finds its root list through its
        // scene.
        Unload(*scenes_.back());
        scenes_.pop_back();
    }
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    activeScene_ = scenes_.back().get();
    return *activeScene_;
}

// Newest scene first, the persistent one last. The emptied scenes stay in the list with unloading_
// set.
void SceneTree::TearDownAll() {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) Unload(**it);
}

// ---------------------------------------------------------------- objects

GameObject& SceneTree::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    // Made inside a tree that is going away: it never wakes and goes with that tree.
    const bool refused = parent ? IsTearingDown(parent->gameObject) : activeScene_ && activeScene_->unloading_;
    if (refused) {
        // The caller is owed a reference, so the object is still built and appended, only marked.
        ref.destroyPending_ = true;
        Log::Error("Cannot create " + ref.name + " inside a tree that is being destroyed");
    }
    if (parent) {
        ref.scene_ = parent->gameObject.scene_;
        ref.transform.parent_ = parent;
        // Under an inactive parent it starts inactive, and its components wait for
        // RefreshHierarchy to wake them.
        ref.activeInHierarchy_ = parent->gameObject.activeInHierarchy_;
        Append(parent->children_, std::move(object));
    } else {
        if (!activeScene_) {
            // Before any scene is loaded, objects go with those kept across loads.
            activeScene_ = scenes_.front().get();
        }
        ref.scene_ = activeScene_;
        Append(activeScene_->Roots(), std::move(object));
    }
    SceneChanges::Mark();
    return ref;
}

void SceneTree::Append(std::vector<std::unique_ptr<GameObject>>& siblings, std::unique_ptr<GameObject> object) {
    // The index must equal the position in the list, since TakeFromSiblings uses it without
    // searching. The third sibling gets 2.
    object->transform.siblingIndex_ = siblings.size();
    siblings.push_back(std::move(object));
}

// Hands ownership to the caller; dropping the result frees the object and its subtree. Call it
// before changing parent_ or scene_, which lead to the list the object is in.
std::unique_ptr<GameObject> SceneTree::TakeFromSiblings(GameObject& object) {
    auto& siblings = SiblingsOf(object);
    const size_t index = object.transform.siblingIndex_;
    std::unique_ptr<GameObject> owned = std::move(siblings[index]);
    siblings.erase(siblings.begin() + static_cast<long>(index));
    // The erase moved later siblings down: taking index 1 out of four leaves the old 2 and 3 at 1
    // and 2, so numbering resumes at index.
    Transform::NumberSiblings(siblings, index);
    return owned;
}

// Tells whether a comes before b in a walk of the tree, parents before children. Both sides climb
// to equal depth and then to a common parent, where sibling indices decide. An object does not
// precede itself.
bool SceneTree::Precedes(const GameObject& a, const GameObject& b) const {
    if (a.scene_ != b.scene_) return SceneRank(a.scene_) < SceneRank(b.scene_);
    const auto depth = [](const Transform* t) {
        int d = 0;
        for (; t->parent_; t = t->parent_) ++d;
        return d;
    };
    const Transform* x = &a.transform;
    const Transform* y = &b.transform;
    int dx = depth(x), dy = depth(y);
    // Noted now, because the climb below makes the two depths equal.
    const bool aDeeper = dx > dy;
    for (; dx > dy; --dx) x = x->parent_;
    for (; dy > dx; --dy) y = y->parent_;
    if (x == y) return !aDeeper && &a != &b;  // an ancestor comes before its descendants
    // Roots of one scene share a null parent, so the climb ends there at the latest.
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    return x->siblingIndex_ < y->siblingIndex_;
}

// With scenes [persistent, A, B] the ranks are A 0, B 1, persistent 2, and 3 for a scene not in
// the list.
size_t SceneTree::SceneRank(const Scene* scene) const {
    // Loaded scenes in load order, then the one kept across loads, as the walks go.
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i].get() == scene) return i - 1;
    return scene == scenes_.front().get() ? scenes_.size() - 1 : scenes_.size();
}

GameObject& SceneTree::Instantiate(const Template& prototype, Transform* parent) {
    // Components of the new tree wake only after the prototype has built all of it, or later still
    // if an outer scope is open.
    ConstructionScope scope(*this);
    return prototype(parent);
}

GameObject* SceneTree::FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
    for (const auto& o : objects) {
        // Skips the whole subtree, as nothing below an inactive object is active in the hierarchy.
        if (!o->activeInHierarchy_) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindIn(o->transform.children_, name)) return found;
    }
    return nullptr;
}

GameObject* SceneTree::Find(std::string_view name) const {
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (GameObject* found = FindIn(scenes_[i]->Roots(), name)) return found;
    return FindIn(scenes_.front()->Roots(), name);
}

void SceneTree::Destroy(GameObject& object) {
    if (object.destroyPending_) {
        if (IsTearingDown(object)) Log::Error("Cannot destroy " + object.name + ": it is being destroyed already");
        return;
    }
    // The flag keeps the object from being queued twice. Until ProcessDestroys it stays in the
    // tree, and its components are not marked yet.
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void SceneTree::Destroy(Component& component) {
    if (component.destroyPending_) {
        if (IsTearingDown(component.gameObject))
            Log::Error("Cannot destroy a component of " + component.gameObject.name + ": it is being destroyed already");
        return;
    }
    // RefreshBehaviour counts it as disabled from now on, but OnDisable comes only with the next
    // refresh, at the latest in ProcessDestroys.
    component.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

std::vector<std::unique_ptr<GameObject>>& SceneTree::SiblingsOf(GameObject& object) {
    if (Transform* parent = object.transform.parent_) return parent->children_;
    return object.scene_->Roots();
}

void SceneTree::MakePersistent(GameObject& object) {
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
    // Taken out while scene_ still names the old scene, whose root list holds it.
    std::unique_ptr<GameObject> owned = TakeFromSiblings(object);
    // Each object stores its scene, so the whole subtree has to be pointed at the new one.
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = &persistent;
        for (auto& child : o.transform.children_) move(*child);
    };
    move(object);
    NoteHierarchyChanged();  // it is walked last now
    Append(persistent.Roots(), std::move(owned));
}

void SceneTree::Reparent(GameObject& object, Transform* parent) {
    if (parent == object.transform.parent_) return;
    if (IsTearingDown(object) || (parent && IsTearingDown(parent->gameObject))) {
        Log::Error("Cannot move " + object.name + " into or out of a tree that is being destroyed");
        return;
    }
    // A cycle would cut the subtree off from the roots, and walks up parent_ would never end.
    if (parent && parent->IsChildOf(object.transform)) {
        Log::Error("Cannot parent " + object.name + " under its own descendant");
        return;
    }
    std::unique_ptr<GameObject> owned = TakeFromSiblings(object);
    // Without a parent it becomes a root of the scene it is already in.
    Scene* scene = parent ? parent->gameObject.scene_ : object.scene_;
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = scene;
        for (auto& child : o.transform.children_) move(*child);
    };
    move(object);
    object.transform.parent_ = parent;
    NoteHierarchyChanged();
    Append(parent ? parent->children_ : scene->Roots(), std::move(owned));
    // Comes last, when links and lists agree again, because it can run Awake, OnEnable and
    // OnDisable.
    RefreshHierarchy(object, parent ? parent->gameObject.activeInHierarchy_ : true);
}

void SceneTree::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    SceneChanges::Mark();
    const Transform* parent = object.transform.parent_;
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshHierarchy(object, parent ? parent->gameObject.activeInHierarchy_ : true);
}

// Carries an active state down the tree. An object whose own flag is on still turns inactive when
// its parent does; one whose own flag is off stays inactive when its parent turns on, and so does
// everything below it.
void SceneTree::RefreshHierarchy(GameObject& object, bool parentActive) {
    const bool nowActive = parentActive && object.activeSelf_;
    const bool changed = nowActive != object.activeInHierarchy_;
    object.activeInHierarchy_ = nowActive;
    if (changed) {
        SceneChanges::Mark();
        // By index with the size read again each time, since callbacks may add components and move
        // the list's storage.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            // The first activation is what wakes a component; later ones only bring OnEnable
            // through RefreshBehaviour.
            if (nowActive && !c.awake_ && !c.destroyPending_ && constructionDepth_ == 0) Wake(c);
            if (auto* b = c.AsBehaviour()) {
                RefreshBehaviour(*b);
                // Tasks stop when the object goes inactive; SetEnabled alone leaves them running.
                if (!nowActive) tasks_.StopTasksOf(*b);
            }
        }
    }
    for (size_t i = 0; i < object.transform.children_.size(); ++i)
        RefreshHierarchy(*object.transform.children_[i], nowActive);
}

void SceneTree::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    SceneChanges::Mark();
    RefreshBehaviour(behaviour);
}

void SceneTree::RefreshBehaviour(Behaviour& b) {
    // All four conditions must hold. effectivelyEnabled_ remembers the state last reported, so
    // repeated refreshes do nothing and OnEnable and OnDisable alternate.
    const bool should = b.awake_ && b.enabled_ && b.gameObject.activeInHierarchy_ && !b.destroyPending_;
    if (should == b.effectivelyEnabled_) return;
    // Stored before the callback, so a refresh from inside it does not report the same change
    // again.
    b.effectivelyEnabled_ = should;
    SceneChanges::Mark();
    if (should) b.OnEnable();
    else b.OnDisable();
}

void SceneTree::OnComponentAttached(Component& component) {
    if (IsTearingDown(component.gameObject)) {
        // Kept inert on the object, so the caller's reference stays good until the object goes.
        component.destroyPending_ = true;
        Log::Error("Cannot add a component to " + component.gameObject.name + ": it is being destroyed");
        return;
    }
    SceneChanges::Mark();
    if (auto* b = component.AsBehaviour()) {
        // Both slots record list positions, so the behaviour can be removed later without a
        // search. It is listed even before it wakes; the per-frame loops check its flags.
        b->slot_ = behaviours_.size();
        behaviours_.push_back(b);
        b->tickingSlot_ = ticking_.size();
        ticking_.push_back(b);
    }
    if (constructionDepth_ > 0) {
        pendingWakes_.emplace_back(&component);
        return;
    }
    // On an inactive object it stays asleep until RefreshHierarchy first activates the object.
    if (component.gameObject.activeInHierarchy_) Wake(component);
}

void SceneTree::Wake(Component& component) {
    // Set before Awake, so a hierarchy refresh inside that call does not wake it a second time.
    component.awake_ = true;
    component.Awake();
    if (!component.IsAlive()) return;
    if (auto* b = component.AsBehaviour()) RefreshBehaviour(*b);
}

SceneTree::ConstructionScope::ConstructionScope(SceneTree& tree) : tree_(tree) { ++tree_.constructionDepth_; }

SceneTree::ConstructionScope::~ConstructionScope() {
    // Scopes nest by count: closing the inner of two goes from 2 to 1 and wakes nothing, closing
    // the outer reaches 0 and flushes.
    if (--tree_.constructionDepth_ == 0) tree_.FlushPendingWakes();
}

void SceneTree::FlushPendingWakes() {
    // A scope opened while waking flushes only its own components.
    std::vector<Component*> batch = std::move(pendingWakes_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingWakes_.clear();
    // Wakes in the order of attachment. State is checked again for each, as an earlier Awake may
    // have woken, destroyed or deactivated a later one.
    for (Component* c : batch)
        if (!c->awake_ && !c->destroyPending_ && c->gameObject.activeInHierarchy_) Wake(*c);
    // Its storage serves the next scope: a board made object by object does not grow a list each time.
    if (pendingWakes_.empty()) {
        // clear keeps the capacity, which is what gets handed back.
        batch.clear();
        pendingWakes_ = std::move(batch);
    }
}

void SceneTree::ProcessDestroys() {
    // The size is read again each time, so components that callbacks queue for destruction go in
    // this same pass.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        // Already gone, for instance together with its object.
        if (!c) continue;
        GameObject& owner = c->gameObject;
        auto* b = c->AsBehaviour();
        if (b) {
            tasks_.StopTasksOf(*b);
            // The pending flag makes this deliver OnDisable, if the behaviour was enabled, before
            // OnDestroy.
            RefreshBehaviour(*b);
        }
        // A component that never woke gets no OnDestroy.
        if (c->awake_) c->OnDestroy();
        auto& list = owner.components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Must precede the erase, which frees the behaviour while the lists still hold its raw
            // pointer.
            if (b) ForgetBehaviour(*b);
            list.erase(it);
            SceneChanges::Mark();
        }
    }
    // Cleared before the objects go, so component destroys queued by their callbacks wait for the
    // next call.
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].Get()) DestroyNow(*o);
    destroyQueue_.clear();
    // Renumbering is put off until it pays: a list of 2000 entries, empty ones included, needs
    // more than 500 empty, and a short list more than 256.
    if (deadBehaviours_ > 256 && deadBehaviours_ > behaviours_.size() / 4) CompactBehaviours();
    if (deadTicking_ > 0) CompactTicking();
}

void SceneTree::Unload(Scene& scene) {
    // From here on CreateObject refuses new roots while this is the active scene.
    scene.unloading_ = true;
    auto& roots = scene.Roots();
    while (!roots.empty()) DestroyNow(*roots.back());
}

void SceneTree::DestroyNow(GameObject& object) {
    // The whole tree is pending before any callback runs, so callbacks cannot change it.
    ++teardownDepth_;
    MarkPending(object);
    TearDown(object);
    --teardownDepth_;
}

// Pending alone is not enough: an object merely queued by Destroy can still be moved or given
// components while no teardown runs.
bool SceneTree::IsTearingDown(const GameObject& object) const { return teardownDepth_ > 0 && object.destroyPending_; }

void SceneTree::MarkPending(GameObject& object) {
    object.destroyPending_ = true;
    // Marked components count as disabled, which is how TearDown gets RefreshBehaviour to send
    // OnDisable.
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (auto& child : object.transform.children_) MarkPending(*child);
}

void SceneTree::TearDown(GameObject& object) {
    // Children first, last child first, so a parent's OnDestroy still sees nothing half-gone above it.
    auto& children = object.transform.children_;
    while (!children.empty()) TearDown(*children.back());
    // By index over the components present now: those refused during callbacks stay inert.
    auto& components = object.components_;
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        if (auto* b = components[i]->AsBehaviour()) {
            tasks_.StopTasksOf(*b);
            RefreshBehaviour(*b);
        }
    }
    // A pass of its own, so the object's behaviours have all had OnDisable before the first
    // OnDestroy.
    for (size_t i = 0; i < count; ++i)
        if (components[i]->awake_) components[i]->OnDestroy();
    // Runs over the present size, so components added during the callbacks are covered too;
    // ForgetBehaviour passes over those without a slot.
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* b = components[i]->AsBehaviour()) {
            tasks_.CancelInvokes(*b);
            ForgetBehaviour(*b);
        }
    }
    NoteHierarchyChanged();
    TakeFromSiblings(object);  // frees the object and its components
}

// Leaves a null entry instead of erasing, so other slots stay right and a loop running by index is
// not disturbed. Clearing the slot makes a second call do nothing.
void SceneTree::ForgetBehaviour(Behaviour& b) {
    if (b.slot_ != Behaviour::kNoSlot) {
        behaviours_[b.slot_] = nullptr;
        b.slot_ = Behaviour::kNoSlot;
        ++deadBehaviours_;
    }
    LeaveTicking(b);
}

// Also used alone by RunUpdates: the behaviour then gets no more per-frame calls but stays in
// behaviours_.
void SceneTree::LeaveTicking(Behaviour& b) {
    if (b.tickingSlot_ == Behaviour::kNoSlot) return;
    ticking_[b.tickingSlot_] = nullptr;
    b.tickingSlot_ = Behaviour::kNoSlot;
    ++deadTicking_;
}

void SceneTree::CompactBehaviours() {
    std::erase(behaviours_, nullptr);
    // Survivors keep their order but move: from [a, null, b], b goes from slot 2 to 1.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    deadBehaviours_ = 0;
}

// Must not run while a loop walks ticking_, as entries would shift under its index.
void SceneTree::CompactTicking() {
    std::erase(ticking_, nullptr);
    for (size_t i = 0; i < ticking_.size(); ++i) ticking_[i]->tickingSlot_ = i;
    deadTicking_ = 0;
}

// ---------------------------------------------------------------- per-frame calls

void SceneTree::RunStarts() {
    // Behaviours that become ready while others start also start this frame.
    for (size_t i = 0; i < ticking_.size(); ++i) {
        Behaviour* b = ticking_[i];
        // A disabled behaviour is passed over and gets its Start in a later call, once it is
        // enabled.
        if (!b || b->started_ || !b->effectivelyEnabled_) continue;
        // Set first, so Start runs once even if it disables and enables its own behaviour.
        b->started_ = true;
        b->Start();
    }
}

void SceneTree::RunUpdates(bool late) {
    const size_t count = ticking_.size();  // behaviours created now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = ticking_[i];
        // One enabled during this pass but not yet started waits for the next RunStarts.
        if (!b || !b->started_ || !b->effectivelyEnabled_) continue;
        if (late) {
            if (b->hasLateUpdate_) b->LateUpdate();
        } else if (b->hasUpdate_) {
            // Destroy called in here only queues, so b can still be read afterwards.
            b->Update();
        }
        // Started, and both calls turned out empty: nothing more to do for it each frame.
        if (!b->hasUpdate_ && !b->hasLateUpdate_) LeaveTicking(*b);
    }
    // Done after the loop of the late pass; the earlier pass leaves its null entries for this one
    // to skip.
    if (late && deadTicking_ > 0) CompactTicking();
}

}  // namespace engine
