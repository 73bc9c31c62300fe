/*
 * Turns PNG and JPEG bytes into pixels or textures, and pixels into PNG, with stb doing the
 * coding. DecodePixels makes the one full decode: DecodeImage wraps its result in a texture, and
 * DecodeSizedPng puts header checks, a walk over the chunks and a memory cap in front of
 * DecodeImage. Failed decodes hand their reason back to the caller, and nothing is logged here.
 */
#include "engine/resources/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "engine/resources/FileIo.h"
#include "engine/resources/StbAllocation.h"

namespace engine {

namespace {
// PNG writes its numbers most significant byte first.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at) {
    // Each byte is widened before its shift, since a plain uint8_t becomes an int and a first byte
    // of 0x80 or more would reach the sign bit. The bytes 0, 0, 1, 2 give 258. The caller makes
    // sure that four bytes exist from `at`.
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
}
}  // namespace

std::optional<ImageSize> ReadPngSize(std::span<const uint8_t> bytes) {
    // The signature, then the first chunk, which must be IHDR: length, type, width, height.
    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t header[] = {'I', 'H', 'D', 'R'};
    // 24 bytes reach the end of the height: 8 of signature, then length, type, width and height at
    // 4 each. That puts the type at 12 and the width at 16.
    if (bytes.size() < 24 || !std::equal(std::begin(signature), std::end(signature), bytes.begin()) ||
        !std::equal(std::begin(header), std::end(header), bytes.begin() + 12))
        return std::nullopt;
    return ImageSize{BigEndian(bytes, 16), BigEndian(bytes, 20)};
}

namespace {
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}
std::string DecoderReason() { return stbi_failure_reason() ? stbi_failure_reason() : "cannot decode"; }
}  // namespace

std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes, std::string* error) {
    // stb takes the length as an int, so a larger size must be turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Fail(error, bytes.empty() ? "no data" : "too large");
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        Fail(error, DecoderReason());
        return std::nullopt;
    }
    return ImageSize{width, height};
}

bool DecodePixels(std::span<const uint8_t> bytes, PixelImage& out, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return Fail(error, bytes.empty() ? "no data" : "too large");
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return Fail(error, DecoderReason());
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

std::shared_ptr<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    PixelImage image;
    if (!DecodePixels(bytes, image, error)) return nullptr;
    return std::make_shared<Texture>(image.width, image.height, std::move(image.rgba), std::move(name));
}

std::shared_ptr<Texture> DecodeSizedPng(std::span<const uint8_t> bytes, std::string name, std::string& error) {
    const auto refuse = [&error](const char* reason) -> std::shared_ptr<Texture> {
        error = reason;
        return nullptr;
    };
    // The signature and the whole header chunk: length, type, 13 bytes, checksum.
    const std::optional<ImageSize> size = bytes.size() < 33 ? std::nullopt : ReadPngSize(bytes);
    // Input shorter than 33 bytes has no size, so the test stops before reading the length at 8.
    if (!size || BigEndian(bytes, 8) != 13) return refuse("it is not a PNG");
    const uint64_t width = static_cast<uint64_t>(size->width), height = static_cast<uint64_t>(size->height);
    const int depth = bytes[24], colorType = bytes[25];
    // Samples per pixel by PNG colour type: 2 is RGB, 4 grey with alpha, 6 RGBA; the rest count as
    // one, as grey and palette images have.
    const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    // Every row starts with its filter byte; an interlaced image has up to seven passes of rows.
    const uint64_t rowBytes = (width * static_cast<uint64_t>(channels * depth) + 7) / 8;
    // An upper bound for the inflated data. For 10 x 10 RGBA at 8 bits a row is 40 bytes, so this
    // is 10 * 41 + 7 * 18 * 2 = 662.
    const uint64_t rawLimit = height * (1 + rowBytes) + 7 * (height + 8) * 2;
    // The decoder reads chunks up to the end chunk, trusting each length it meets.
    uint64_t compressed = 0;
    // Starts after the signature. A chunk takes 12 bytes besides its data (length, type,
    // checksum), so a header of 13 moves `at` from 8 to 33. The loop ends at IEND or by refusal
    // when the bytes run out.
    for (size_t at = 8;;) {
        // `at + 12` is tested first, otherwise the subtraction could wrap below zero and let any
        // length through.
        if (at + 12 > bytes.size() || BigEndian(bytes, at) > bytes.size() - at - 12)
            return refuse("a part of it runs past the end of the file");
        const uint64_t length = BigEndian(bytes, at);
        const uint8_t* type = bytes.data() + at + 4;
        // A PNG may split its pixel data over several IDAT chunks, so their lengths are summed.
        if (std::equal(type, type + 4, "IDAT")) compressed += length;
        if (std::equal(type, type + 4, "IEND")) break;
        at += 12 + static_cast<size_t>(length);
    }
    if (compressed == 0 || compressed > static_cast<uint64_t>(INT_MAX) || rawLimit > static_cast<uint64_t>(INT_MAX) ||
        width * height > static_cast<uint64_t>(INT_MAX) / 8)
        return refuse("it has no pixel data of a size it can have");
    // The decoder doubles its buffers as they fill: room for twice the pixel data and the file, and
    // for the pixels at 16 bits a channel; data that inflates past that is refused as it grows.
    const stb::BlockCap cap(static_cast<size_t>(2 * (rawLimit + bytes.size()) + 8 * width * height + 65536));
    // The cap lasts until the function returns, so it covers the decode and can still be asked
    // afterwards. With the 662 above and a file of 500 bytes it is 2 * 1162 + 800 + 65536 = 68660
    // bytes.
    std::shared_ptr<Texture> texture = DecodeImage(bytes, std::move(name), &error);
    if (!texture && cap.Refused()) error = "its pixel data is broken or larger than its size";
    return texture;
}

std::vector<uint8_t> EncodePng(const PixelImage& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                            bytes + size);
    };
    // The last argument is the row stride in bytes; rows are packed without padding.
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        out.clear();
    return out;
}

bool WritePng(const std::string& path, const PixelImage& image) {
    const std::vector<uint8_t> png = EncodePng(image);
    // An empty result means the image was rejected or encoding failed, and the target is then left
    // untouched.
    return !png.empty() && WriteFileAtomically(path, png);
}

}  // namespace engine
