#pragma once
// A world's loaded scenes and their objects: creation, the hierarchy and active flags, waking and
// enabling components, the per-frame calls in creation order, and destruction at the end of the
// frame. While a tree is torn down its objects are pending: changes to them from the callbacks
// are refused with an error, so no walk over a component list or children can be broken.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneChanges.h"

namespace engine {

class Scheduler;

class SceneTree {
public:
    explicit SceneTree(Scheduler& tasks);
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Scene* ActiveScene() const { return activeScene_; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene& PersistentScene() { return *scenes_.front(); }
    /// Unloads every scene but the persistent one and makes a new empty active scene.
    Scene& BeginScene(std::string name, int buildIndex);
    /// Tears down every scene, the persistent one last (the world's teardown).
    void TearDownAll();

    // Objects (used by GameObject and Component).
    GameObject& CreateObject(std::string name, Transform* parent);
    GameObject& Instantiate(const Template& prototype, Transform* parent);
    GameObject* Find(std::string_view name) const;
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void MakePersistent(GameObject& object);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void Reparent(GameObject& object, Transform* parent);
    void OnComponentAttached(Component& component);

    /// While a scope lives, new components wait and wake together when the last scope ends.
    class ConstructionScope {
    public:
        explicit ConstructionScope(SceneTree& tree);
        ~ConstructionScope();
    private:
        SceneTree& tree_;
    };

    /// Changes whenever objects move to another parent or scene, change sibling order or are
    /// destroyed, so renderers know when their cached drawing order is stale. Making an object
    /// does not change it: a new object comes after everything already under its parent.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    /// Whether a comes before b in hierarchy order: loaded scenes first, those kept across loads
    /// last, an object before its children, children in sibling order.
    bool Precedes(const GameObject& a, const GameObject& b) const;
    void NoteHierarchyChanged() {
        ++hierarchyVersion_;
        SceneChanges::Mark();
    }
    /// Every behaviour in creation order (entries may be null after a destroy).
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }
    /// Room for this many more behaviours, so a large board does not grow the lists as it is built.
    void ReserveBehaviours(size_t more) {
        behaviours_.reserve(behaviours_.size() + more);
        ticking_.reserve(ticking_.size() + more);
    }
    /// Room for this many more children under a parent, so a board's squares do not grow its list.
    static void ReserveChildren(Transform& parent, size_t more) { parent.children_.reserve(parent.children_.size() + more); }

    // Frame steps.
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroys();

private:
    static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name);
    void Unload(Scene& scene);
    void DestroyNow(GameObject& object);
    /// Pending objects of a teardown in progress: their trees and component lists are frozen.
    bool IsTearingDown(const GameObject& object) const;
    void MarkPending(GameObject& object);
    void TearDown(GameObject& object);
    void ForgetBehaviour(Behaviour& behaviour);
    void LeaveTicking(Behaviour& behaviour);
    void CompactBehaviours();
    void CompactTicking();
    void RefreshHierarchy(GameObject& object, bool parentActive);
    void RefreshBehaviour(Behaviour& behaviour);
    void Wake(Component& component);
    void FlushPendingWakes();
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    static void Append(std::vector<std::unique_ptr<GameObject>>& siblings, std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeFromSiblings(GameObject& object);
    size_t SceneRank(const Scene* scene) const;

    Scheduler& tasks_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] holds the objects kept across loads
    Scene* activeScene_ = nullptr;

    int constructionDepth_ = 0;
    int teardownDepth_ = 0;  // inside DestroyNow
    // Components waiting for their scope to end. Plain pointers, so a board's squares take no
    // lifetime token for it: nothing is freed while a scope is open or its batch wakes, since
    // destroys wait for the end of the frame and scenes are unloaded before one is built.
    std::vector<Component*> pendingWakes_;
    std::vector<Behaviour*> behaviours_;
    size_t deadBehaviours_ = 0;
    // Behaviours the per-frame passes visit, in creation order: those not started yet and those
    // with an Update or LateUpdate of their own (null entries wait for the next compaction).
    std::vector<Behaviour*> ticking_;
    size_t deadTicking_ = 0;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
