/*
 * Holds a texture's pixels and, when they have a source, fetches them only on demand. Reads go
 * through Loaded, which fills the buffer, and ReleasePixels empties it while a source remains.
 * Changes call Own first, which loads the pixels and drops the source, so a later release cannot
 * discard the edit; they also raise the version.
 */
#include "engine/resources/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/SceneChanges.h"

namespace engine {

namespace {
// Atomic because textures are also created on the prefetch thread.
std::atomic<uint64_t> nextTextureId{1};
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)), id_(nextTextureId++) {
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
}

Texture::Texture(int width, int height, PixelSource source, std::string name, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), source_(std::move(source)), name_(std::move(name)),
      id_(nextTextureId++) {}

std::vector<uint8_t>& Texture::Loaded() const {
    const size_t size = static_cast<size_t>(width_) * height_ * 4;
    // The buffer's size doubles as the loaded flag.
    if (rgba_.size() == size) return rgba_;
    rgba_ = source_ ? source_() : std::vector<uint8_t>{};
    // The zeros have the full size, so a failed source is not asked again until the pixels are
    // released.
    if (rgba_.size() != size) rgba_.assign(size, 0);  // the source has said why; drawn transparent
    return rgba_;
}

void Texture::ReleasePixels() const {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (source_) std::vector<uint8_t>().swap(rgba_);
}

void Texture::Own() {
    Loaded();
    source_ = nullptr;
}

const std::vector<uint8_t>& Texture::Pixels() const { return Loaded(); }

std::vector<uint8_t>& Texture::MutablePixels() {
    Own();
    ++version_;
    return rgba_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::vector<uint8_t>& rgba = Loaded();
    // Rows are stored top first while y counts from the bottom: in a 4 x 3 image, (1, 0) is at (2
    // * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Own();
    const size_t i = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
    rgba_[i] = ToByte(c.r);
    rgba_[i + 1] = ToByte(c.g);
    rgba_[i + 2] = ToByte(c.b);
    rgba_[i + 3] = ToByte(c.a);
    ++version_;
}

void Texture::Resize(int width, int height) {
    // Must come before the size changes, as the source gives pixels of the old size.
    Own();
    std::vector<uint8_t> resized(static_cast<size_t>(width) * height * 4, 0);
    const int rows = std::min(height, height_);
    const size_t rowBytes = static_cast<size_t>(std::min(width, width_)) * 4;
    for (int row = 0; row < rows; ++row)
        std::copy_n(rgba_.begin() + static_cast<size_t>(row) * width_ * 4, rowBytes,
                    resized.begin() + static_cast<size_t>(row) * width * 4);
    rgba_ = std::move(resized);
    width_ = width;
    height_ = height;
    ++version_;
    SceneChanges::Mark();  // drawings keep the size they were drawn for
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->name = texture->Name();
    sprite->pixelsPerUnit = pixelsPerUnit;
    // Moved last, because the lines above still read the texture.
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
