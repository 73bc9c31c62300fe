#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

void AudioSystem::Advance(World& world, double, double unscaledDeltaTime) {
    for (Behaviour* b : world.Behaviours()) {
        if (auto* source = dynamic_cast<AudioSource*>(b); source && source->IsPlaying()) source->Advance(unscaledDeltaTime);
    }
}

}  // namespace engine
