/*
 * Steps through the children of one transform, with two triggers sharing one step method: a click
 * seen in Update, and a wait started for each screen shown. screenNumber is the index of the next
 * screen, so a wait can also tell from it whether a click has already moved on. Once no screen is
 * left, either trigger asks for the level selection, and sceneIsLoading lets only the first
 * request through.
 */
#include "game/flow/Introduction.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/flow/Narrator.h"
#include "game/flow/SceneFlow.h"

void Introduction::Start() {
    zumiAudioSource = Narrator::Source();
    ActivateNextIntroScreen();
}

bool Introduction::ActivateNextIntroScreen() {
    if (!screens || screenNumber >= static_cast<int>(screens->ChildCount())) return false;
    if (screenNumber > 0) screens->GetChild(screenNumber - 1).gameObject.SetActive(false);
    screens->GetChild(screenNumber).gameObject.SetActive(true);
    PlayIntroAudioForScreen(screenNumber);
    ++screenNumber;
    // The wait gets the number already raised: the first screen waits with id 1, and a click to
    // the second makes screenNumber 2, so the older wait ends without skipping a screen.
    StartCoroutine(WaitBeforeActivatingNextScene(screenNumber));
    return true;
}

void Introduction::PlayIntroAudioForScreen(int screenId) {
    engine::AudioSource* effect = EffectSource();
    switch (screenId) {
        case 0:
            Narrator::Say("intro1");
            break;
        case 1:
            Narrator::Say("intro2");
            if (effect) {
                effect->clip = dataLoading;
                effect->Play();
            }
            break;
        case 2:
            Narrator::Say("intro3");
            if (effect) {
                effect->Stop();
                effect->clip = dataError;
                effect->Play();
            }
            break;
        default:
            break;
    }
}

void Introduction::Update() {
    if (engine::Input::GetMouseButtonDown(0) && !ActivateNextIntroScreen()) LoadNextSceneAsync();
    engine::AudioSource* effect = EffectSource();
    if (effect && effect->IsPlaying()) {
        // Fades the effect in by a tenth of full volume per second, capped at 1.
        effect->SetVolume(std::min(1.f, effect->Volume() + static_cast<float>(engine::Time::deltaTime() / 10)));
    }
}

engine::Task Introduction::WaitBeforeActivatingNextScene(int id) {
    while (NarratorSpeaking()) co_await engine::WaitForSeconds{PollSeconds};
    while (EffectSource() && EffectSource()->IsPlaying() && EffectSource()->Time() < EffectHoldSeconds)
        co_await engine::WaitForSeconds{PollSeconds};
    co_await engine::WaitForSeconds{TrailSeconds};
    if (screenNumber == id && !ActivateNextIntroScreen()) LoadNextSceneAsync();
}

void Introduction::LoadNextSceneAsync() {
    if (sceneIsLoading) return;
    sceneIsLoading = true;
    StartCoroutine(SceneFlow::LoadNextSceneAsync(SceneNames::LevelSelect));
}
