#pragma once
// Plays a clip. The playhead runs on game time on every back end, so waits on a clip's end are
// the same with or without a sound device; the device only makes it heard.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void Play();
    void Stop();
    /// Plays a clip over whatever this source plays, without changing its clip.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    bool IsPlaying() const { return playing_; }
    /// Playback position in seconds.
    double Time() const { return position_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Advances the playhead; called once a frame by the audio system.
    void Advance(double seconds);

    /// Sources whose playhead runs, in the order they started.
    static std::vector<AudioSource*> Playing();

    /// The master volume of every source.
    static float MasterVolume();
    static void SetMasterVolume(float volume);

private:
    void StopVoice();
    void SetPlaying(bool playing);
    float volume_ = 1;
    bool playing_ = false;
    double position_ = 0;
    int voice_ = -1;
};

}  // namespace engine
