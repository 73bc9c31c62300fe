#pragma once
// PNG and JPEG bytes to textures, images to PNG.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Image.h"
#include "engine/resources/Texture.h"

namespace engine {

struct ImageSize {
    int64_t width = 0;
    int64_t height = 0;
};
/// A PNG's size from its header, before any pixel is decoded; nullopt when the bytes are no PNG.
std::optional<ImageSize> ReadPngSize(std::span<const uint8_t> bytes);

/// Decodes a PNG whose size was checked from its header into an RGBA texture, within what that
/// size needs: every chunk must end within the file, and the decoder gets no block of memory larger
/// than the pixel data of that size takes. The decoder trusts chunk lengths and lets the data
/// inflate without bound, so a small file could otherwise make it allocate gigabytes. Null with the
/// reason in `error` when unreadable or larger than its size.
std::shared_ptr<Texture> DecodeSizedPng(std::span<const uint8_t> bytes, std::string name, std::string& error);

/// The size of PNG or JPEG bytes from their header, before any pixel is decoded; nullopt with the
/// reason in `error` when the bytes are neither.
std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes, std::string* error = nullptr);

/// Decodes PNG or JPEG bytes into RGBA pixels; false with the reason in `error` when unreadable.
bool DecodePixels(std::span<const uint8_t> bytes, PixelImage& out, std::string* error = nullptr);

/// Decodes PNG or JPEG bytes into an RGBA texture; null with the reason in `error` when unreadable.
std::shared_ptr<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string name, std::string* error = nullptr);

/// PNG bytes of the image; empty when the image is empty or inconsistent.
std::vector<uint8_t> EncodePng(const PixelImage& image);

/// Writes the image as a PNG file (through a temporary file, so a reader never sees half of it).
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace engine
