#pragma once
// WAV and OGG Vorbis bytes to clips of interleaved 16-bit samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// PCM WAV: 8, 16, 24 or 32-bit integers or 32/64-bit floats, any channel count.
std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error = nullptr);
std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string name, std::string* error = nullptr);
/// Either of the above, chosen by the bytes' signature.
std::shared_ptr<AudioClip> DecodeAudio(std::span<const uint8_t> bytes, std::string name, std::string* error = nullptr);

}  // namespace engine
