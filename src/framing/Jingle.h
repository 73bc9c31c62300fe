#pragma once
// The opening jingle: an animation with its sound in the first scene. It ends by its animation's
// end event, or at once when the player taps, clicks or presses Space; then the core moves on.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framing/JinglePlayback.h"

namespace Orvane::Animations {

class Jingle : public engine::Behaviour {
public:
    static constexpr const char* version = "2.0";
    static constexpr const char* StateName = "Jingle";
    static constexpr double PlayDelaySeconds = 0.1;
    using JinglePlayback = Animations::JinglePlayback;

    /// How long the animation runs when the sound cannot be had.
    static constexpr float SilentSeconds = 3;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    bool detectUserInput = true;
    /// The sound by asset path, for a source without a clip: loaded when the jingle plays, so it
    /// is not decoded before the first frame.
    std::string soundPath;
    /// The animation for the sound's length, for an animator without one; made when the jingle plays.
    std::function<std::shared_ptr<engine::AnimatorController>(float length)> makeStates;

    /// The first live, active jingle in the loaded scenes.
    static Jingle* FindInLoadedScenes();

    void Awake() override;
    void Update() override;
    void OnAnimationEvent(const std::string& handler) override;

    void Play();
    void JingleComplete_Callback();
    bool IsStopped() const { return stopped_; }

private:
    void PlayAfterDelay();
    void StopAnimation();
    bool SkipRequested() const;

    bool stopped_ = false;
};

}  // namespace Orvane::Animations
