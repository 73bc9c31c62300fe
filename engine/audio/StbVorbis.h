#pragma once
// The vorbis decoder behind a plain function, so its C symbols stay inside one file.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Decodes a whole OGG Vorbis stream into interleaved 16-bit samples.
bool DecodeVorbis(std::span<const uint8_t> bytes, int& channels, int& sampleRate, std::vector<int16_t>& samples);

}  // namespace engine
