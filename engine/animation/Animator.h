#pragma once
// An animation player: named states, each a clip, played by name. The pose is applied every
// frame at step 7 from scaled time; clip events call OnAnimationEvent(handler) on the enabled
// behaviours of the player's own object. Enabling the player starts its default state.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Graphic;
class SpriteRenderer;
class CanvasGroup;
class GameObject;

/// The states a player knows; shared by every player of the same kind of object.
struct AnimatorController {
    std::string defaultState;  // empty: nothing plays until Play
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> states;

    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* Find(const std::string& name) const;
};

class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    /// Starts the state from its beginning and applies its first pose now; false for an unknown state.
    bool Play(const std::string& stateName);
    /// A state is running and, unless it loops, has not reached its end.
    bool IsPlaying() const { return playing_; }
    bool IsInState(const std::string& stateName) const { return clip_ && state_ == stateName; }
    const std::string& CurrentState() const { return state_; }
    /// Time in the state over the clip's length (past 1 after a loop or at the end).
    float NormalizedTime() const;

    /// Moves the state on by scaled seconds: pose, then the events passed.
    void Advance(double deltaTime);

    /// Enabled players, in the order they were enabled.
    static std::vector<Animator*> AllEnabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
        Ref<SpriteRenderer> sprite;
        Ref<CanvasGroup> group;
    };
    void Bind();
    void ApplyPose(float time);
    /// Calls the events with cursor < time ≤ upTo; false when a handler ended or replaced the state.
    bool FireEvents(float upTo);

    const AnimationClip* clip_ = nullptr;
    std::shared_ptr<const AnimationClip> clipOwner_;
    std::string state_;
    std::vector<Binding> bindings_;
    double time_ = 0;       // in the current loop
    double totalTime_ = 0;  // since the state began
    double eventCursor_ = -1;
    bool playing_ = false;
    uint64_t playSerial_ = 0;
};

}  // namespace engine
