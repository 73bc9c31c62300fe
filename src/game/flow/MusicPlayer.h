#pragma once
// The game's background music: one loop kept across scene loads, picked by the scene on screen,
// quieter while the narrator speaks, silent while a scene plays a loop of its own (the first
// level's tutorial) and when the player switched music off. Changes fade, never cut.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class MusicPlayer : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "Music";
    /// Under the narrator and the effects.
    static constexpr float Volume = 0.3f;
    /// What is left of it while the narrator speaks.
    static constexpr float DuckedShare = 0.35f;
    /// From silence to full, or back.
    static constexpr float FadeSeconds = 0.5f;

    /// The loop of each scene by name; a scene not listed has none. Set by the scene that makes
    /// the player.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> sceneMusic;

    void Awake() override;
    void Update() override;

    /// The volume the music is heading for this frame.
    float TargetVolume() const;

private:
    engine::AudioSource* source_ = nullptr;
};
