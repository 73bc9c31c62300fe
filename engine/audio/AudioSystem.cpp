/*
 * Keeps one output per world and passes the frame's unscaled step to the playing sources, so a
 * changed time scale leaves playheads alone.
 */
#include "engine/audio/AudioSystem.h"

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Output {
    SilentAudioDevice silent;
    // Never null: SetDevice swaps null for the silent member, so DeviceOf can dereference it
    // unchecked.
    AudioDevice* device = &silent;
};
}  // namespace

AudioDevice& AudioSystem::DeviceOf(World& world) { return *world.Local<Output>().device; }

void AudioSystem::SetDevice(World& world, AudioDevice* device) {
    Output& output = world.Local<Output>();
    output.device = device ? device : &output.silent;
}

void AudioSystem::Advance(World&, double, double unscaledDeltaTime) {
    // A copy: a source that ends leaves the list.
    const std::vector<AudioSource*> playing = AudioSource::Playing();
    for (AudioSource* source : playing) source->Advance(unscaledDeltaTime);
}

}  // namespace engine
