#pragma once
// Sound through the mixer: each voice is a mixer channel playing our 16-bit samples converted to
// the device's format. Without a sound device it stays silent (one warning) and the game runs on.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return open_; }
    int Play(const AudioClip& clip, float volume, double offset, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Voice {
        int serial = -1;
        float volume = 1;
        std::vector<uint8_t> samples;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    // A voice id names a channel and which play on it, so a late Stop never hits a newer sound.
    Voice* Find(int voice);
    void Release(Voice& voice);
    void ApplyVolume(Voice& voice);
    int MixLevel(float volume) const;

    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
    float master_ = 1;
    bool paused_ = false;
    int nextSerial_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace engine
