/*
 * Turns an image into quads: one for a plain or simple image, nine for a sliced sprite. Draw
 * resolves colour, texture and UVs once and hands them to DrawSliced or fits the rectangle itself.
 * AddDrawInputs lists the values those quads depend on, so a new property that changes the drawing
 * belongs there too.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::AddDrawInputs(DrawInputs& inputs) {
    Graphic::AddDrawInputs(inputs);
    inputs.AddRange(type, preserveAspect);
    inputs.Add(sprite.get());
    if (!sprite) return;
    const Texture* texture = sprite->texture.get();
    inputs.Add(texture);
    if (texture) inputs.Add(Vec2i{texture->Width(), texture->Height()});
    inputs.AddRange(sprite->rect, sprite->borderTop);
}

void Image::Draw(const UiDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    const UvRect uv = UvRect::OfSprite(sprite.get());
    if (sprite && type == Type::Sliced) {
        DrawSliced(ctx, c, texture, uv);
        return;
    }
    Rect r = ctx.rect;
    if (sprite && preserveAspect && sprite->rect->height > 0 && r.height > 0) {
        const float spriteAspect = sprite->rect->width / sprite->rect->height;
        // A sprite of 200 by 100 in a square of 100 is too wide, so its height becomes 50; with
        // the pivot at 0.5 the spare 50 is split evenly below and above.
        if (spriteAspect > r.width / r.height) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * transform.pivot->y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * transform.pivot->x;
            r.width = w;
        }
    }
    EmitQuad(ctx.batch, texture, ctx.toPixels, r, uv, c, ctx.visible, ctx.clip);
}

void Image::DrawSliced(const UiDrawContext& ctx, Color c, const Texture* texture, const UvRect& uv) {
    const Sprite& s = *sprite;
    // A 20 pixel border at 200 pixels per unit becomes 10 canvas units. A value of zero or less
    // counts as 100, which also keeps the division valid.
    const float unitsPerPixel = kReferencePixelsPerUnit / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit.Get() : 100);
    float left = s.borderLeft * unitsPerPixel, right = s.borderRight * unitsPerPixel;
    float bottom = s.borderBottom * unitsPerPixel, top = s.borderTop * unitsPerPixel;
    const Rect& r = ctx.rect;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    // The UV cuts below still use the full borders, so a shrunken border shows all of its art,
    // squeezed.
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // At least 1, so an empty sprite rectangle does not divide by zero.
    const float w = std::max(s.rect->width, 1.f), h = std::max(s.rect->height, 1.f);
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float us[4] = {0, s.borderLeft / w, 1 - s.borderRight / w, 1};
    const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};  // y up
    const float vs[4] = {1, 1 - s.borderBottom / h, s.borderTop / h, 0};  // v down
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Rows go upwards while v goes down, so the larger row index gives the cell's top.
            // With a bottom border of 10 in a height of 100, row 0 spans v 0.9 to 1.
            const UvRect cellUv = UvRect::Sub(uv, us[col], vs[row + 1], us[col + 1], vs[row]);
            EmitQuad(ctx.batch, texture, ctx.toPixels, cell, cellUv, c, ctx.visible, ctx.clip);
        }
}

}  // namespace engine
