#include "engine/render/SpritePass.h"

#include <cstring>

#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Local map of a plain (non-UI) transform, without trigonometry when it is not rotated.
Affine PlainLocal(const Transform& t) {
    if (t.localRotation != 0 || t.isRect) return t.LocalMatrix();
    return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y, t.localPosition.z};
}

Affine WorldOf(const Transform& t) {
    Affine m = PlainLocal(t);
    for (const Transform* p = t.Parent(); p; p = p->Parent()) m = PlainLocal(*p).Then(m);
    return m;
}

// Byte for byte (no padding in these): a −0 for a 0 only costs emitting the pass again.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameView(const PixelMap& a, const PixelMap& b) {
    return SameBytes(a.toPixels, b.toPixels) && SameBytes(a.visible, b.visible) && a.clip == b.clip;
}
}  // namespace

SpritePass::Look SpritePass::LookMaker::Of(const SpriteRenderer& r) {
    Look look{};
    look.renderer = &r;
    look.shown = r.IsActiveAndEnabled() && r.color.a > 0;
    if (!look.shown) return look;
    const Transform& t = r.transform;
    if (t.Parent() != parent || !parent) {
        parent = t.Parent();
        parentToPixels = parent ? view.map.toPixels.Then(WorldOf(*parent)) : view.map.toPixels;
    }
    if (r.sprite.get() != sprite || !spriteKnown) {
        sprite = r.sprite.get();
        spriteKnown = true;
        local = {-0.5f, -0.5f, 1, 1};
        if (sprite) {
            const Vec2 size = sprite->WorldSize();
            local = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
        }
        uv = UvRect::OfSprite(sprite);
    }
    look.texture = sprite ? sprite->texture.get() : nullptr;
    look.toPixels = parentToPixels.Then(PlainLocal(t));
    look.color = r.color;
    look.local = local;
    look.uv = uv;
    return look;
}

const QuadBatch& SpritePass::Draw(const std::vector<SortedSprite>& sprites, uint64_t orderVersion, const CameraView& view) {
    const bool sameView =
        valid_ && orderVersion == orderVersion_ && looks_.size() == sprites.size() && SameView(map_, view.map);
    orderVersion_ = orderVersion;
    map_ = view.map;
    valid_ = true;
    if (!sameView) {
        EmitAll(sprites, view);
        return batch_;
    }
    LookMaker maker(view);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Look look = maker.Of(*sprites[i].renderer);
        Look& kept = looks_[i];
        if (SameBytes(look, kept)) continue;
        Vertex corners[4];
        const bool visible = look.shown && MakeQuad(look.toPixels, look.local, look.uv, look.color, view.map.visible, corners);
        // Another sprite here, one that shows or hides, or another texture: the runs change.
        if (look.renderer != kept.renderer || visible != (quads_[i] >= 0) || (visible && look.texture != kept.texture)) {
            EmitAll(sprites, view);
            return batch_;
        }
        if (visible) batch_.SetQuad(static_cast<size_t>(quads_[i]), corners);
        kept = look;
    }
    return batch_;
}

void SpritePass::EmitAll(const std::vector<SortedSprite>& sprites, const CameraView& view) {
    looks_.resize(sprites.size());
    quads_.resize(sprites.size());
    batch_.Rewrite();
    LookMaker maker(view);
    int32_t quads = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Look& look = looks_[i] = maker.Of(*sprites[i].renderer);
        quads_[i] = -1;
        if (look.shown &&
            EmitQuad(batch_, look.texture, look.toPixels, look.local, look.uv, look.color, view.map.visible, view.map.clip))
            quads_[i] = quads++;
    }
    batch_.Finish();
}

}  // namespace engine
