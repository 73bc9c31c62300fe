/*
 * Plays the opening animation with its sound after a short delay, then stops both and asks the
 * core for the next scene. Play only schedules PlayAfterDelay; the end comes from the animation's
 * event or from the player's input, and both lead to StopAnimation.
 */
#include "framing/Jingle.h"

#include "core/PlayerApp.h"
#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace Orvane::Animations {

Jingle* Jingle::FindInLoadedScenes() {
    for (engine::Behaviour* behaviour : engine::World::Current().Tree().Behaviours()) {
        auto* jingle = dynamic_cast<Jingle*>(behaviour);
        if (jingle && jingle->gameObject.ActiveInHierarchy() && !jingle->gameObject.IsDestroyPending()) return jingle;
    }
    return nullptr;
}

void Jingle::Awake() {
    animator = gameObject.GetComponentInChildren<engine::Animator>(true);
    audioSource = GetComponent<engine::AudioSource>();
}

void Jingle::Play() {
    Invoke([this] { PlayAfterDelay(); }, static_cast<float>(PlayDelaySeconds));
}

void Jingle::PlayAfterDelay() {
    // The clip is loaded before the animation is made, because its length sets the animation's: a
    // clip of 4 seconds passes 4 to makeStates, no clip passes SilentSeconds. A clip or controller
    // that is already set is kept.
    if (audioSource && !audioSource->clip && !soundPath.empty())
        audioSource->clip = engine::Resources::LoadAudioClip(soundPath);
    if (animator && !animator->controller && makeStates) {
        const std::shared_ptr<engine::AudioClip> clip = audioSource ? audioSource->clip : nullptr;
        animator->controller = makeStates(clip ? static_cast<float>(clip->Length()) : SilentSeconds);
    }
    if (animator) animator->Play(StateName);
    if (audioSource) audioSource->Play();
}

bool Jingle::SkipRequested() const {
    using engine::Input;
    if (Core::PlayerApp::MobilePlatform()) {
        // Only the first touch counts, and only in the frame it is lifted.
        return Input::TouchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    }
    return Input::GetMouseButtonUp(0) || Input::GetKeyUp(engine::Key::Space);
}

void Jingle::Update() {
    if (detectUserInput && SkipRequested()) StopAnimation();
}

void Jingle::OnAnimationEvent(const std::string& handler) {
    if (handler == "JingleComplete_Callback") JingleComplete_Callback();
}

void Jingle::JingleComplete_Callback() { StopAnimation(); }

void Jingle::StopAnimation() {
    // Drops a PlayAfterDelay that is still waiting; otherwise a skip within the first 0.1 seconds
    // would be followed by the jingle starting anyway.
    CancelInvoke();
    // Closes the input path in Update, so a second tap does not ask the core for another scene.
    detectUserInput = false;
    stopped_ = true;
    if (audioSource) audioSource->Stop();
    if (animator) animator->SetEnabled(false);
    if (Core::Tamble* core = Core::Tamble::Instance()) core->LoadNextScene();
}

}  // namespace Orvane::Animations
