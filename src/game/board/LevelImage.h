#pragma once
// The image of a level as the board can serve it: a PNG of at most 256 × 256 pixels whose opaque
// pixels have at most 99 colours, so every square's number fits it. The size and the format are
// checked from the header, before any pixel is decoded.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/resources/Texture.h"

namespace LevelImage {

constexpr int MaxSide = 256;
constexpr int MaxColors = 99;

/// The texture, or null with the reason in `error`.
std::shared_ptr<engine::Texture> Decode(std::span<const uint8_t> bytes, std::string name, std::string& error);
/// The same of a PNG among the assets ("Images/kocka").
std::shared_ptr<engine::Texture> Load(const std::string& assetPath, std::string& error);

}  // namespace LevelImage
