/*
 * Turns PNG bytes into a texture fit for a board, with the checks in order of rising cost: the
 * size from the header, then the decode, then a count of colours over the pixels. Load fetches an
 * asset's bytes and hands them to Decode, so both ways in meet the same limits. A refusal returns
 * null, and the reasons written here are clauses starting with "it", to be joined to a message
 * that names the image.
 */
#include "game/board/LevelImage.h"

#include <filesystem>
#include <unordered_set>

#include "engine/resources/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "game/board/BoardModel.h"

namespace LevelImage {

namespace {

/// Distinct colours of the pixels that become squares (any alpha but zero), up to one past the limit.
int OpaqueColorCount(const engine::Texture& texture) {
    std::unordered_set<engine::Color, ColorBits> colors;
    for (int x = 0; x < texture.Width(); ++x) {
        for (int y = 0; y < texture.Height(); ++y) {
            const engine::Color color = texture.GetPixel(x, y);
            // insert().second is true only for a colour not met before, so the size is compared
            // only when it has grown, and the 100th distinct colour ends the scan. Pixels with
            // zero alpha are skipped whatever their other channels hold.
            if (color.a != 0 && colors.insert(color).second && static_cast<int>(colors.size()) > MaxColors)
                return static_cast<int>(colors.size());
        }
    }
    return static_cast<int>(colors.size());
}

}  // namespace

std::shared_ptr<engine::Texture> Decode(std::span<const uint8_t> bytes, std::string name, std::string& error) {
    std::optional<engine::ImageSize> size = engine::ReadPngSize(bytes);
    if (!size) {
        error = "it is not a PNG";
        return nullptr;
    }
    // Each side is held to the limit by itself: 257 × 10 is refused although it has few pixels.
    if (size->width > MaxSide || size->height > MaxSide) {
        error = "it is " + std::to_string(size->width) + " × " + std::to_string(size->height) + " pixels, more than " +
                std::to_string(MaxSide) + " × " + std::to_string(MaxSide);
        return nullptr;
    }
    auto texture = engine::DecodeSizedPng(bytes, std::move(name), error);
    if (!texture) return nullptr;
    if (OpaqueColorCount(*texture) > MaxColors) {
        error = "it has more than " + std::to_string(MaxColors) + " colours";
        return nullptr;
    }
    texture->smooth = false;
    return texture;
}

std::shared_ptr<engine::Texture> Load(const std::string& assetPath, std::string& error) {
    std::optional<std::vector<uint8_t>> bytes = engine::Resources::LoadPngBytes(assetPath);
    if (!bytes) {
        error = "it cannot be loaded";
        return nullptr;
    }
    // The texture is named by the last part of the path: "Images/kocka" gives "kocka".
    return Decode(*bytes, std::filesystem::path(assetPath).filename().string(), error);
}

}  // namespace LevelImage
