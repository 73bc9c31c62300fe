#pragma once
// The voices a sound device plays, mixed into its buffer: each voice's samples scaled by its level
// and added with clipping, in voice order, by SDL's own mixing routine. The device's thread calls
// Mix; the game's thread everything else. A voice played before the device runs waits at its start.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SdlMixer {
public:
    static constexpr int kVoices = 32;
    // What every voice is converted to and the device is opened with (16-bit samples, native order).
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMaxLevel = 128;

    /// Starts a voice at the offset in seconds; its id, or -1 when it cannot play.
    int Play(const AudioClip& clip, float volume, double offset, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetMasterVolume(float volume);
    /// Holds every voice where it is; the device hears silence meanwhile.
    void SetPaused(bool paused);
    /// Whether the voice is still sounding (not stopped, not played to its end).
    bool IsPlaying(int voice);

    /// Fills the device's buffer with the next `bytes` of every voice.
    void Mix(uint8_t* stream, int bytes);

private:
    struct Voice {
        int serial = -1;
        float volume = 1;
        int level = kMaxLevel;
        bool loop = false;
        std::vector<uint8_t> samples;  // in the device's format; empty when the voice is free
        size_t position = 0;           // bytes played
        bool Sounding() const { return !samples.empty() && (loop || position < samples.size()); }
    };
    // A voice id names a slot and which play on it, so a late Stop never hits a newer sound.
    Voice* Find(int voice);
    int LevelOf(float volume) const;
    void MixVoice(Voice& voice, uint8_t* stream, int bytes);

    std::mutex mutex_;
    Voice voices_[kVoices];
    float master_ = 1;
    bool paused_ = false;
    int nextSerial_ = 0;
};

}  // namespace engine
