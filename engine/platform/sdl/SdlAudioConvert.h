#pragma once
// A clip's 16-bit samples in a sound device's format, converted a piece at a time into a buffer of
// the result's own size: converting a whole clip at once needs room for many times the clip.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct SdlAudioFormat {
    uint16_t format = 0;  // an SDL_AudioFormat
    int channels = 0;
    int frequency = 0;
};

/// The clip from frame `skip` on (a loop then wraps round to just before it) in `to`'s format;
/// empty when it cannot be converted (the reason logged).
std::vector<uint8_t> ConvertClip(const AudioClip& clip, size_t skip, bool loop, const SdlAudioFormat& to);

}  // namespace engine
