/*
 * Turns a local rectangle, y up, into four coloured and textured corners in target pixels, y down,
 * and adds them to a batch if they can be seen. EmitQuad relies on MakeQuad for the mapping and
 * culling, and UvRect supplies the matching texture coordinates. Maps without rotation or skew
 * take a shorter path with the same corner order.
 */
#include "engine/render/QuadEmitter.h"

#include <algorithm>

#include "engine/resources/Texture.h"

namespace engine {

UvRect UvRect::OfSprite(const Sprite* sprite) {
    if (!sprite || !sprite->texture) return {};
    const float w = static_cast<float>(sprite->texture->Width());
    const float h = static_cast<float>(sprite->texture->Height());
    // An empty texture would divide by zero below, so it counts as the whole texture too.
    if (w <= 0 || h <= 0) return {};
    const Rect& r = sprite->rect;
    // The flip swaps the vertical edges: in a texture 100 high, a rectangle from y 20 to 50 gets v
    // 0.5 at its top and 0.8 at its bottom.
    return {{r.x / w, 1 - r.YMax() / h}, {r.XMax() / w, 1 - r.y / h}};
}

// The four values are fractions of outer, not of the texture: u0 = 0.5 within an outer u of 0.5 to
// 1 gives 0.75.
UvRect UvRect::Sub(const UvRect& outer, float u0, float v0, float u1, float v1) {
    const Vec2 size = outer.bottomRight - outer.topLeft;
    return {{outer.topLeft.x + size.x * u0, outer.topLeft.y + size.y * v0},
            {outer.topLeft.x + size.x * u1, outer.topLeft.y + size.y * v1}};
}

PixelBounds BoundsOf(const Affine& m, const Rect& local) {
    if (m.b == 0 && m.c == 0) {
        const float left = m.a * local.x + m.tx, right = m.a * local.XMax() + m.tx;
        const float top = m.d * local.YMax() + m.ty, bottom = m.d * local.y + m.ty;
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    const Vec3 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}), m.Apply({local.x, local.YMax()}),
                       m.Apply({local.XMax(), local.YMax()})};
    // Starts from a real corner, as starting from zeros would stretch the bounds to the origin.
    PixelBounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec3& q : p) {
        b.left = std::min(b.left, q.x);
        b.right = std::max(b.right, q.x);
        b.top = std::min(b.top, q.y);
        b.bottom = std::max(b.bottom, q.y);
    }
    return b;
}

bool MakeQuad(const Affine& m, const Rect& local, const UvRect& uv, Color color, const PixelBounds& visible,
              Vertex (&corners)[4]) {
    // Leaves corners unwritten, as does the culling below, so callers may read them only after
    // true.
    if (color.a <= 0 || local.width == 0 || local.height == 0) return false;
    Vec3 topLeft, topRight, bottomRight, bottomLeft;
    PixelBounds bounds;
    if (m.b == 0 && m.c == 0) {
        // Not rotated (every square and label): two x and two y values, the same sums as Apply.
        const float left = m.a * local.x + m.tx, right = m.a * local.XMax() + m.tx;
        // The local top edge gives the top corners. With d = -1 and ty = 600, y 100 to 150 maps to
        // top 450 and bottom 500. A mirroring map may put top below bottom; the corners keep that,
        // so the image mirrors, while the bounds are put in order for Overlaps.
        const float top = m.d * local.YMax() + m.ty, bottom = m.d * local.y + m.ty;
        const float z = m.tz;
        topLeft = {left, top, z};
        topRight = {right, top, z};
        bottomRight = {right, bottom, z};
        bottomLeft = {left, bottom, z};
        bounds = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    } else {
        topLeft = m.Apply({local.x, local.YMax()});
        topRight = m.Apply({local.XMax(), local.YMax()});
        bottomRight = m.Apply({local.XMax(), local.y});
        bottomLeft = m.Apply({local.x, local.y});
        bounds = {std::min({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x}),
                  std::min({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y}),
                  std::max({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x}),
                  std::max({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y})};
    }
    // Overlaps compares strictly, so a quad that merely touches the visible edge is dropped.
    if (!bounds.Overlaps(visible)) return false;
    const Rgba8 bytes(color);  // once per quad, not per corner
    corners[0] = {topLeft.XY(), bytes, uv.topLeft};
    corners[1] = {topRight.XY(), bytes, {uv.bottomRight.x, uv.topLeft.y}};
    corners[2] = {bottomRight.XY(), bytes, uv.bottomRight};
    corners[3] = {bottomLeft.XY(), bytes, {uv.topLeft.x, uv.bottomRight.y}};
    return true;
}

// Only visible decides the culling; clip is passed on to the batch untested. A false return adds
// nothing, so a caller that counts quads must go by the result.
bool EmitQuad(QuadBatch& batch, const Texture* texture, const Affine& m, const Rect& local, const UvRect& uv, Color color,
              const PixelBounds& visible, const std::optional<ClipRect>& clip) {
    Vertex corners[4];
    if (!MakeQuad(m, local, uv, color, visible, corners)) return false;
    batch.AddQuad(texture, corners, clip);
    return true;
}

}  // namespace engine
