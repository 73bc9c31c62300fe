#pragma once
// Advances every playing audio source's playhead once a frame, in unscaled time.
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSystem final : public EngineSystem {
public:
    void Advance(World& world, double deltaTime, double unscaledDeltaTime) override;
};

}  // namespace engine
