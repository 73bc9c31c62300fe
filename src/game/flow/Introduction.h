#pragma once
// The story intro of "2 Intro": a row of screens, each shown with its narration (and on the second
// and third a sound effect). A screen moves on by itself once its sounds are over, or at once on a
// click or tap; after the last one the level selection opens.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Introduction : public engine::Behaviour {
public:
    static constexpr double PollSeconds = 0.2;
    static constexpr double EffectHoldSeconds = 3.5;
    static constexpr double TrailSeconds = 0.5;

    int screenNumber = 0;
    engine::Ref<engine::AudioSource> zumiAudioSource;
    bool sceneIsLoading = false;

    // Editor values.
    engine::Transform* screens = nullptr;
    std::shared_ptr<engine::AudioClip> dataLoading;
    std::shared_ptr<engine::AudioClip> dataError;

    void Start() override;
    void Update() override;

    bool ActivateNextIntroScreen();
    void PlayIntroAudioForScreen(int screenId);
    void LoadNextSceneAsync();

private:
    engine::Task WaitBeforeActivatingNextScene(int id);
    engine::AudioSource* EffectSource() const { return GetComponent<engine::AudioSource>(); }
    bool NarratorSpeaking() const { return zumiAudioSource && zumiAudioSource->IsPlaying(); }
};
