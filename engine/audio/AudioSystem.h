#pragma once
// Advances every playing audio source's playhead once a frame, in unscaled time.
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioDevice;

class AudioSystem final : public EngineSystem {
public:
    void Advance(World& world, double deltaTime, double unscaledDeltaTime) override;

    /// The world's sound device (silent until a back end installs its own).
    static AudioDevice& DeviceOf(World& world);
    /// Null goes back to the silent device.
    static void SetDevice(World& world, AudioDevice* device);
};

}  // namespace engine
