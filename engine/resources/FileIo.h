#pragma once
// Whole-file reads and writes for assets and screenshots.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

/// Writes a temporary file beside the target, then renames it over the target.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace engine
