#pragma once
// Sound through SDL's audio device, which plays the voices of an SdlMixer. Opening the device can
// take a tenth of a second, so it never holds up the first frame: on the desktop it opens on a
// worker thread, on the web at the first Poll. A sound asked for meanwhile is heard from its start
// once the device plays. Without a sound device it stays silent (one warning) and the game runs on.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl/SdlMixer.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Once the opening has ended, says how it went (once); never waits for a worker. Called every
    /// frame once the first frame is shown (on the web, the first call opens the device).
    void Poll();
    /// Waits for the opening to end and says how it went; whether a device plays.
    bool FinishOpening();
    /// Whether a device plays now (false while it is still opening).
    bool IsOpen() const { return opened_ && device_ != 0; }

    int Play(const AudioClip& clip, float volume, double offset, bool loop) override;
    void Stop(int voice) override { mixer_.Stop(voice); }
    void SetVolume(int voice, float volume) override { mixer_.SetVolume(voice, volume); }
    void SetMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }
    void SetPaused(bool paused) override { mixer_.SetPaused(paused); }

private:
    /// Opens the device and starts it playing; on the worker thread (on the web, at once).
    void Open();
    void OpenHereIfNoWorker();
    void Report();

    SdlMixer mixer_;
    std::thread opener_;
    std::atomic<bool> opened_{false};  // the opening has ended (device_ and failure_ are set)
    bool reported_ = false;
    uint32_t device_ = 0;
    std::string failure_;
};

}  // namespace engine
