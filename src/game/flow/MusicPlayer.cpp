/*
 * Keeps a single music source alive across scene loads and steers it each frame. Update compares
 * the clip the active scene wants with the one on the source: if they differ it fades out and
 * swaps, otherwise it moves the volume towards TargetVolume. Awake must have set source_ first; a
 * duplicate player leaves it null and its Update does nothing.
 */
#include "game/flow/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/flow/Narrator.h"
#include "options/Sound.h"

void MusicPlayer::Awake() {
    // Find may return this very object, so only a different one counts as an earlier player.
    if (engine::GameObject* other = engine::GameObject::Find(ObjectName); other && other != &gameObject) {
        engine::GameObject::Destroy(&gameObject);  // the one from the first opening plays on
        return;
    }
    engine::GameObject::DontDestroyOnLoad(&gameObject);
    source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = &gameObject.AddComponent<engine::AudioSource>();
    source_->loop = true;
    source_->SetVolume(0);
}

float MusicPlayer::TargetVolume() const {
    if (!source_ || !source_->clip) return 0;
    for (const engine::AudioSource* playing : engine::AudioSource::Playing()) {
        if (playing != source_ && playing->loop && playing->IsPlaying()) return 0;  // the scene's own loop
    }
    const engine::AudioSource* narrator = Narrator::Source();
    const float share = narrator && narrator->IsPlaying() ? DuckedShare : 1;
    // With the player's music volume at 1 this gives 0.3, or 0.3 * 0.35 = 0.105 while the narrator
    // speaks.
    return Volume * share * Orvane::Options::Sound::MusicVolume();
}

std::shared_ptr<engine::AudioClip> MusicPlayer::LoopOf(const std::string& scene) {
    const auto found = sceneMusic.find(scene);
    if (found == sceneMusic.end()) return nullptr;
    // The entry is made before loading, so a clip that failed to load stays null and is not tried
    // again every frame.
    const auto [loop, added] = loaded_.try_emplace(found->second);
    if (added) loop->second = engine::Resources::LoadAudioClip(found->second);
    return loop->second;
}

void MusicPlayer::Update() {
    if (!source_) return;
    std::shared_ptr<engine::AudioClip> wanted = LoopOf(engine::SceneManager::GetActiveScene().name);
    // Unscaled time keeps fades running when game time is slowed or stopped. The rate is 0.3 / 0.5
    // = 0.6 per second, so a 0.02 s frame moves the volume by 0.012.
    const float step = static_cast<float>(engine::Time::unscaledDeltaTime()) * Volume / FadeSeconds;
    if (wanted != source_->clip) {
        // Out with the old loop first; the new one starts from silence.
        const float volume = std::max(0.f, source_->Volume() - step);
        source_->SetVolume(volume);
        if (volume > 0 && source_->IsPlaying()) return;
        source_->Stop();
        source_->clip = wanted;
        if (wanted) source_->Play();
        return;
    }
    if (source_->clip && !source_->IsPlaying()) source_->Play();
    const float target = TargetVolume();
    const float now = source_->Volume();
    // The min and max stop the last step at the target, so the volume does not swing around it.
    source_->SetVolume(now < target ? std::min(target, now + step) : std::max(target, now - step));
}
