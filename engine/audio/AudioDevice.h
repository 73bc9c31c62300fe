#pragma once
// What a back end offers for sound. Playback state lives in AudioSource on game time, so the
// game behaves the same with or without a device; the device only makes it heard.
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts a voice at the given offset in seconds; returns its id, or -1 when it cannot play.
    /// A looping voice plays on, the whole clip over and over, until stopped.
    virtual int Play(const AudioClip& clip, float volume, double offset, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    /// Holds every voice where it is (the page is hidden, the app in the background); false resumes.
    virtual void SetPaused(bool paused) = 0;
};

/// No device: every call is accepted and nothing is heard.
class SilentAudioDevice final : public AudioDevice {
public:
    int Play(const AudioClip&, float, double, bool) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMasterVolume(float) override {}
    void SetPaused(bool) override {}
};

}  // namespace engine
