#pragma once
// Images whose pixels stay readable, and sprites cut from them. A texture decoded from a file may let
// its pixels go once a back end holds a copy, and decodes them again when they are next read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/math/Vector.h"

namespace engine {

/// RGBA8 pixels stored top row first, as decoded; GetPixel reads with row 0 at the bottom.
class Texture {
public:
    /// The pixels again, of the texture's size, top row first; empty when they cannot be had.
    using PixelSource = std::function<std::vector<uint8_t>()>;

    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    /// A texture whose pixels come from `source` when first read and again after ReleasePixels;
    /// `rgba`, when not empty, are its pixels decoded already.
    Texture(int width, int height, PixelSource source, std::string name = {}, std::vector<uint8_t> rgba = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    /// Pixel (x, y) with y = 0 the bottom row, as four floats in 0…1; outside the image: transparent.
    Color GetPixel(int x, int y) const;
    /// A change makes the pixels the texture's own: they are never let go after it.
    void SetPixel(int x, int y, Color c);
    const std::vector<uint8_t>& Pixels() const;
    std::vector<uint8_t>& MutablePixels();
    /// Changes the size in place (same Id): pixels keep their place from the top-left corner, new
    /// ones are transparent.
    void Resize(int width, int height);

    /// Whether the pixels are in memory now.
    bool HoldsPixels() const { return !rgba_.empty() || width_ <= 0 || height_ <= 0; }
    /// Lets the pixels go when the source can give them again (a back end uploaded them); else nothing.
    void ReleasePixels() const;

    /// Unique per texture for the life of the process; back ends key their GPU copies on it.
    uint64_t Id() const { return id_; }
    /// Bumped on every change, so a back end knows when to upload again.
    uint64_t Version() const { return version_; }
    /// Bilinear filtering when drawn scaled (text, illustrations); off for pixel art.
    bool smooth = true;

private:
    std::vector<uint8_t>& Loaded() const;
    void Own();

    int width_, height_;
    // A cache of what the source gives while there is a source, hence mutable.
    mutable std::vector<uint8_t> rgba_;
    PixelSource source_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
};

/// A rectangle of a texture with a pivot; pixelsPerUnit maps it into world units.
struct Sprite {
    Tracked<std::shared_ptr<Texture>> texture;
    Tracked<Rect> rect;                     // in texture pixels, y up from the bottom
    Tracked<Vec2> pivot = Vec2{0.5f, 0.5f};  // normalised
    Tracked<float> pixelsPerUnit = 100;
    /// Nine-slice borders in pixels (left, bottom, right, top); all 0 draws the sprite stretched.
    Tracked<float> borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    Vec2 WorldSize() const { return {rect->width / pixelsPerUnit, rect->height / pixelsPerUnit}; }
};

}  // namespace engine
