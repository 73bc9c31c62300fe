#pragma once
// The two button sounds, on one audio source: a new sound cuts the one before.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class ButtonAudio : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "ButtonAudio";

    // Editor values.
    std::shared_ptr<engine::AudioClip> button1Audio, button2Audio;

    /// "button1Audio" or "button2Audio"; another key replays the last sound.
    void PlayButtonSound(std::string_view key);
    /// button1 and button2 from "Audio/Sounds/".
    void LoadDefaultClips();

    /// Plays a sound on the scene's "ButtonAudio", if there is one.
    static void Play(std::string_view key);
};
