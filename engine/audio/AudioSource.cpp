/*
 * Moves a clip's playhead by the seconds it is given and has the world's device play a matching
 * voice. Play and Stop change the voice, the position and the source's entry in the world's list
 * of playing sources together; Advance moves the position and drops the entry at the clip's end,
 * with no word from the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

namespace {
float masterVolume = 1;

// Weak entries: a source destroyed without its OnDestroy (an override without the base call) drops out.
struct PlayingSources {
    std::vector<Ref<AudioSource>> entries;
};
}  // namespace

std::vector<AudioSource*> AudioSource::Playing() {
    std::vector<AudioSource*> playing;
    for (const Ref<AudioSource>& r : World::Current().Local<PlayingSources>().entries)
        if (r) playing.push_back(r.Get());
    return playing;
}

void AudioSource::SetPlaying(bool playing) {
    // Restarting a playing source keeps its entry, so it is listed once.
    if (playing == playing_) return;
    playing_ = playing;
    auto& entries = World::Current().Local<PlayingSources>().entries;
    if (playing) entries.emplace_back(this);
    else std::erase_if(entries, [&](const Ref<AudioSource>& r) { return r.Get() == this || !r; });
}

float AudioSource::MasterVolume() { return masterVolume; }

void AudioSource::SetMasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.f, 1.f);
    AudioSystem::DeviceOf(World::Current()).SetMasterVolume(masterVolume);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_ >= 0) AudioSystem::DeviceOf(World::Current()).SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    StopVoice();
    position_ = 0;
    // A zero-length clip must not count as playing: the wrap loop in Advance would subtract
    // nothing and never end.
    SetPlaying(clip && clip->Length() > 0);
    if (playing_) voice_ = AudioSystem::DeviceOf(World::Current()).Play(*clip, volume_, 0, loop);
}

void AudioSource::Stop() {
    StopVoice();
    SetPlaying(false);
    position_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    // The voice id is dropped, so Stop and SetVolume do not reach a one-shot.
    if (oneShot) AudioSystem::DeviceOf(World::Current()).Play(*oneShot, volume_ * volumeScale, 0, false);
}

void AudioSource::StopVoice() {
    if (voice_ >= 0) AudioSystem::DeviceOf(World::Current()).Stop(voice_);
    voice_ = -1;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    StopVoice();
    SetPlaying(false);
}

void AudioSource::Advance(double seconds) {
    if (!playing_ || !clip) return;
    position_ += seconds;
    const double length = clip->Length();
    if (position_ < length) return;
    // Keeps the overshoot: in a 2 s clip, 1.9 plus a 0.3 step gives 2.2 and wraps to 0.2.
    if (loop) {
        while (position_ >= length) position_ -= length;
        return;
    }
    SetPlaying(false);
    position_ = 0;
    voice_ = -1;  // the device ends the voice by itself
}

}  // namespace engine
