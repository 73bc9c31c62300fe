#pragma once
// The running engine: loaded scenes and their objects, the clock, input, the task scheduler and
// the frame in its fixed order. One world is current at a time; the static façades (Time, Input,
// SceneManager, GameObject::Find) read it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/input/InputState.h"
#include "engine/render/DrawList.h"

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

    // Clock.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long long FrameCount() const { return frameCount_; }

    // Screen and drawing.
    Vec2i ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2i size) { screenSize_ = size; }
    /// Pixels per millimetre of the real screen, so sizes a finger needs can be met.
    float ScreenPixelsPerMillimetre() const { return pixelsPerMillimetre_; }
    void SetScreenPixelsPerMillimetre(float density) { pixelsPerMillimetre_ = density; }
    /// Whether step 8 builds a draw list (off for pure logic tests).
    void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
    const DrawList& LastFrame() const { return drawList_; }

    /// The sound device (silent until a back end installs its own).
    AudioDevice& Audio() { return *audio_; }
    void SetAudioDevice(AudioDevice* device) { audio_ = device ? device : &silentAudio_; }

    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }

    // Scenes.
    using SceneBuilder = std::function<void(Scene&)>;
    void AddSceneToBuild(std::string name, SceneBuilder builder);
    int SceneCountInBuild() const { return static_cast<int>(buildList_.size()); }
    const std::string& SceneNameAt(int buildIndex) const;
    int BuildIndexOf(const std::string& name) const;
    /// Replaces every loaded scene at the start of the next frame.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    /// Single-mode load whose done flag turns true no earlier than the next frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    Scene* ActiveScene() const { return activeScene_; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene& PersistentScene() { return *scenes_.front(); }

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
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
    private:
        World& world_;
    };

    // Tasks and delayed calls (used by Behaviour).
    Coroutine StartTask(Behaviour& owner, Task task);
    void StopTask(const Coroutine& coroutine);
    void StopTasksOf(Behaviour& owner);
    void Invoke(Behaviour& owner, std::function<void()> fn, double delay);
    void CancelInvokes(const Behaviour& owner);
    bool HasInvokes(const Behaviour& owner) const;

    // Systems.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    bool IsPointerOverUi(Vec2 screenPoint);
    /// Changes whenever objects move to another parent, change sibling order or are destroyed,
    /// so renderers know when their cached drawing order is stale.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChanged() { ++hierarchyVersion_; }
    /// Called once a frame before tasks resume (HTTP transfers, background loads).
    void AddPoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }

    /// This world's own T (a registry, a cache, scratch buffers), made on first use. It outlives
    /// the world's objects, so their destructors can still reach it.
    template <typename T>
    T& Local() {
        const size_t slot = detail::LocalSlot<T>();
        if (slot >= locals_.size()) locals_.resize(slot + 1);
        if (!locals_[slot]) locals_[slot] = std::make_shared<T>();
        return *static_cast<T*>(locals_[slot].get());
    }

    /// Every behaviour in creation order (entries may be null after a destroy).
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        double due;
        std::function<void()> fn;
    };

    static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name);
    void ActivatePendingScene();
    void BuildScene(int buildIndex);
    void DeliverWorldClicks();
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeTasks(bool endOfFrame);
    void RunDelayedCalls();
    void Resume(TaskRoot& root);
    void ReleaseFinishedTasks();
    void ProcessDestroys();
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

    static World* current_;
    World* previous_ = nullptr;

    double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    long long frameCount_ = 0;
    Vec2i screenSize_{1920, 1080};
    float pixelsPerMillimetre_ = 96 / 25.4f;
    bool renderingEnabled_ = true;
    DrawList drawList_;
    InputState input_;
    SilentAudioDevice silentAudio_;
    AudioDevice* audio_ = &silentAudio_;

    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] holds the objects kept across loads
    Scene* activeScene_ = nullptr;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;

    int constructionDepth_ = 0;
    int teardownDepth_ = 0;  // inside DestroyNow
    std::vector<Ref<Component>> pendingWakes_;
    std::vector<Behaviour*> behaviours_;
    size_t deadBehaviours_ = 0;
    // Behaviours the per-frame passes visit, in creation order: those not started yet and those
    // with an Update or LateUpdate of their own (null entries wait for the next compaction).
    std::vector<Behaviour*> ticking_;
    size_t deadTicking_ = 0;
    std::vector<std::shared_ptr<TaskRoot>> tasks_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::shared_ptr<void>> locals_;  // by detail::LocalSlot
    std::vector<std::function<void()>> pollers_;
    Ref<Behaviour> pressedCollider_;
    uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
