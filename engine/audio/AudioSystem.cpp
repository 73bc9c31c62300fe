#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include <vector>

namespace engine {

void AudioSystem::Advance(World&, double, double unscaledDeltaTime) {
    // A copy: a source that ends leaves the list.
    const std::vector<AudioSource*> playing = AudioSource::Playing();
    for (AudioSource* source : playing) source->Advance(unscaledDeltaTime);
}

}  // namespace engine
