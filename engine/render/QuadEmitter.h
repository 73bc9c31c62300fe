#pragma once
// Puts rectangles into a draw list: a local rectangle (y up) mapped to target pixels (y down),
// skipped when it lies wholly outside the visible area or its clip.
#include <optional>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

/// UVs of a rectangle's top-left and bottom-right corners (0…1, v down).
struct UvRect {
    Vec2 topLeft{0, 0};
    Vec2 bottomRight{1, 1};
    /// The sprite's rectangle (texture pixels, y up) as UVs; the whole texture when none.
    static UvRect OfSprite(const Sprite* sprite);
    static UvRect Sub(const UvRect& outer, float u0, float v0, float u1, float v1);
};

/// Pixel rectangle in target pixels (y down) as floats, for culling.
struct PixelBounds {
    float left = 0, top = 0, right = 0, bottom = 0;
    static PixelBounds Of(const ClipRect& clip) {
        return {float(clip.x), float(clip.y), float(clip.x + clip.width), float(clip.y + clip.height)};
    }
    bool Overlaps(const PixelBounds& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

/// A map from world (or canvas) units to target pixels, y down.
struct PixelMap {
    Affine toPixels;
    /// What can be seen: the viewport, narrowed by a clip when there is one.
    PixelBounds visible;
    std::optional<ClipRect> clip;
};

/// Bounds in target pixels of a local rectangle under a map.
PixelBounds BoundsOf(const Affine& toPixels, const Rect& local);

/// The rectangle's corners in target pixels (top-left, top-right, bottom-right, bottom-left);
/// false when it cannot be seen.
bool MakeQuad(const Affine& toPixels, const Rect& local, const UvRect& uv, Color color, const PixelBounds& visible,
              Vertex (&corners)[4]);

/// Emits the rectangle unless it cannot be seen; returns whether it was emitted.
bool EmitQuad(QuadBatch& batch, const Texture* texture, const Affine& toPixels, const Rect& local, const UvRect& uv,
              Color color, const PixelBounds& visible, const std::optional<ClipRect>& clip);

}  // namespace engine
