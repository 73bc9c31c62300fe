#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("No sound device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    voices_.resize(kChannels);
    open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Voice& voice : voices_) Release(voice);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, double offset, bool loop) {
    if (!open_ || clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 || clip.samples.empty()) return -1;
    const size_t frames = clip.samples.size() / clip.channels;
    const size_t skip = static_cast<size_t>(std::max(0.0, offset) * clip.sampleRate);
    if (skip >= frames) return -1;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Warning("Cannot convert audio clip " + clip.name + ": " + SDL_GetError());
        return -1;
    }
    // A loop starting late plays the clip from the offset round to just before it, over and over.
    const size_t played = loop ? frames : frames - skip;
    const size_t bytes = played * clip.channels * sizeof(int16_t);
    const size_t tailBytes = (frames - skip) * clip.channels * sizeof(int16_t);
    std::vector<uint8_t> samples(bytes * std::max(cvt.len_mult, 1));
    std::memcpy(samples.data(), clip.samples.data() + skip * clip.channels, tailBytes);
    if (loop) std::memcpy(samples.data() + tailBytes, clip.samples.data(), bytes - tailBytes);
    size_t converted = bytes;
    if (cvt.needed) {
        cvt.buf = samples.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("Cannot convert audio clip " + clip.name + ": " + SDL_GetError());
            return -1;
        }
        converted = static_cast<size_t>(cvt.len_cvt);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(converted));
    if (!chunk) return -1;
    Mix_VolumeChunk(chunk, MixLevel(volume));  // before it plays, so it never starts loud
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (channel >= 0) Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
        return -1;
    }
    if (paused_) Mix_Pause(channel);  // a sound asked for while paused waits with the others
    // The channel was free, so the mixer is done with whatever chunk it played before.
    Voice& voice = voices_[channel];
    Release(voice);
    voice.samples = std::move(samples);  // moving keeps the buffer the chunk points into
    voice.chunk = chunk;
    voice.volume = volume;
    voice.serial = nextSerial_;
    nextSerial_ = (nextSerial_ + 1) % (INT32_MAX / kChannels);
    return voice.serial * kChannels + channel;
}

SdlAudioDevice::Voice* SdlAudioDevice::Find(int voice) {
    if (!open_ || voice < 0) return nullptr;
    Voice& v = voices_[voice % kChannels];
    return v.chunk && v.serial == voice / kChannels ? &v : nullptr;
}

void SdlAudioDevice::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        Mix_HaltChannel(voice % kChannels);
        Release(*v);
    }
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
        ApplyVolume(*v);
    }
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    master_ = volume;
    for (Voice& voice : voices_)
        if (voice.chunk) ApplyVolume(voice);
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudioDevice::Release(Voice& voice) {
    if (voice.chunk) Mix_FreeChunk(voice.chunk);
    voice.chunk = nullptr;
    voice.samples.clear();
    voice.serial = -1;
}

int SdlAudioDevice::MixLevel(float volume) const {
    const float level = std::clamp(volume, 0.f, 1.f) * std::clamp(master_, 0.f, 1.f);
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

void SdlAudioDevice::ApplyVolume(Voice& voice) { Mix_VolumeChunk(voice.chunk, MixLevel(voice.volume)); }

}  // namespace engine
