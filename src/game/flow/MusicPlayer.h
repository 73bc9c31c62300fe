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

    /// The loop of each scene by name, as an asset path; a scene not listed has none. Set by the
    /// scene that makes the player. A loop is decoded when its scene first shows, not at start.
    std::map<std::string, std::string> sceneMusic;

    void Awake() override;
    void Update() override;

    /// The volume the music is heading for this frame.
    float TargetVolume() const;

private:
    /// The scene's loop, loaded once (null when it has none or it cannot be read).
    std::shared_ptr<engine::AudioClip> LoopOf(const std::string& scene);

    engine::AudioSource* source_ = nullptr;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> loaded_;  // by asset path
};
