/*
 * Starts the tutorial animation together with the first narrator line; the second line waits for
 * an event that the animation sends by name.
 */
#include "game/flow/InLevelTutorial.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/flow/Narrator.h"

void InLevelTutorial::Start() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(StateName);
    }
    Narrator::Say("tutorial1");
}

void InLevelTutorial::OnAnimationEvent(const std::string& handler) {
    // Events with another name are ignored.
    if (handler == "Play2ndTutorialSound") Play2ndTutorialSound();
}

void InLevelTutorial::Play2ndTutorialSound() { Narrator::Say("tutorial2"); }
