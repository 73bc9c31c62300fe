/*
 * Plays up to kVoices sounds at once by adding their samples into the device's buffer. Play
 * converts a clip and puts it in a free slot, the control methods reach that slot through the id
 * it returned, and Mix advances each sounding voice as the device asks for data. The slots, master
 * volume and pause flag are shared between threads, so they are touched only under mutex_.
 */
#include "engine/platform/sdl/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl/SdlAudioConvert.h"

namespace engine {

int SdlMixer::Play(const AudioClip& clip, float volume, double offset, bool loop) {
    if (clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 || clip.samples.empty()) return -1;
    const size_t frames = clip.samples.size() / clip.channels;
    const size_t skip = static_cast<size_t>(std::max(0.0, offset) * clip.sampleRate);
    if (skip >= frames) return -1;
    // Converted before the lock is taken, so a long clip does not hold up Mix.
    std::vector<uint8_t> samples = ConvertClip(clip, skip, loop, {AUDIO_S16SYS, kChannels, kFrequency});
    if (samples.empty()) return -1;

    std::lock_guard lock(mutex_);
    Voice* free = std::find_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return !v.Sounding(); });
    if (free == std::end(voices_)) return -1;
    // The old samples leave with `samples`, freed outside the device's time.
    std::swap(free->samples, samples);
    free->position = 0;
    free->loop = loop;
    free->volume = volume;
    free->level = LevelOf(volume);
    free->serial = nextSerial_;
    nextSerial_ = (nextSerial_ + 1) % (INT32_MAX / kVoices);
    // The id packs both parts: serial 3 in slot 5 gives 3 * 32 + 5 = 101, which Find splits again
    // by % and /. The wrap of nextSerial_ above keeps this product within an int.
    return free->serial * kVoices + static_cast<int>(free - voices_);
}

// The caller must hold mutex_, and the pointer is good only while it does.
SdlMixer::Voice* SdlMixer::Find(int voice) {
    if (voice < 0) return nullptr;
    Voice& v = voices_[voice % kVoices];
    return v.Sounding() && v.serial == voice / kVoices ? &v : nullptr;
}

void SdlMixer::Stop(int voice) {
    // Declared before the lock so that it is destroyed after the unlock, and the samples are freed
    // without blocking Mix.
    std::vector<uint8_t> released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        std::swap(released, v->samples);
        v->serial = -1;
    }
}

void SdlMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->volume = volume;
        v->level = LevelOf(volume);
    }
}

void SdlMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = volume;
    for (Voice& voice : voices_) voice.level = LevelOf(voice.volume);
}

void SdlMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool SdlMixer::IsPlaying(int voice) {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

// Volumes outside 0 to 1 are clamped before multiplying: 0.5 with a master of 0.5 gives level 32
// of 128.
int SdlMixer::LevelOf(float volume) const {
    const float level = std::clamp(volume, 0.f, 1.f) * std::clamp(master_, 0.f, 1.f);
    return static_cast<int>(std::lround(level * kMaxLevel));
}

void SdlMixer::Mix(uint8_t* stream, int bytes) {
    std::memset(stream, 0, static_cast<size_t>(bytes));  // signed 16-bit silence
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& voice : voices_)
        if (voice.Sounding()) MixVoice(voice, stream, bytes);
}

// Relies on Sounding() having been checked: an empty looping voice would never advance. With 1000
// bytes left and 4096 wanted, a loop mixes 1000, rewinds and goes on; a one-shot voice leaves the
// rest as it was.
void SdlMixer::MixVoice(Voice& voice, uint8_t* stream, int bytes) {
    size_t at = 0;
    while (at < static_cast<size_t>(bytes)) {
        if (voice.position == voice.samples.size()) {
            if (!voice.loop) return;
            voice.position = 0;
        }
        const size_t piece = std::min(static_cast<size_t>(bytes) - at, voice.samples.size() - voice.position);
        SDL_MixAudioFormat(stream + at, voice.samples.data() + voice.position, AUDIO_S16SYS,
                           static_cast<Uint32>(piece), voice.level);
        voice.position += piece;
        at += piece;
    }
}

}  // namespace engine
