#pragma once
// A camera's sprites as quads, kept from frame to frame. A sprite whose quad comes out as it did
// last frame costs a comparison; one that only changed its look or place is patched in place; the
// pass is emitted again only when what is drawn changes (a sprite shows, hides, leaves the view,
// changes texture or order) or the camera's view does. A breathing highlight on a big board
// patches its squares, nothing else.
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

namespace engine {

class SpriteRenderer;
class Transform;

struct SortedSprite {
    SpriteRenderer* renderer;
    int sortingOrder;
};

class SpritePass {
public:
    /// The camera's sprites, in the given order, as quads.
    const QuadBatch& Draw(const std::vector<SortedSprite>& sprites, uint64_t orderVersion, const CameraView& view);
    /// Room for this many quads more than the pass drew last.
    void ReserveMore(size_t quads) { batch_.Reserve(batch_.QuadCount() + quads); }

private:
    /// What a sprite's quad is made of this frame; no padding, so it compares as bytes.
    struct Look {
        const SpriteRenderer* renderer;
        const Texture* texture;
        Affine toPixels;
        Color color;
        Rect local;
        UvRect uv;
        uint32_t shown;
    };
    /// Works out looks in drawing order: squares share a parent and a sprite, so the parent's
    /// map and the sprite's rectangle are worked out once per run of them.
    struct LookMaker {
        explicit LookMaker(const CameraView& v) : view(v) {}
        const CameraView& view;
        const Transform* parent = nullptr;
        Affine parentToPixels;
        const Sprite* sprite = nullptr;
        bool spriteKnown = false;
        Rect local;
        UvRect uv;
        Look Of(const SpriteRenderer& renderer);
    };
    void EmitAll(const std::vector<SortedSprite>& sprites, const CameraView& view);

    QuadBatch batch_;
    std::vector<Look> looks_;
    std::vector<int32_t> quads_;  // each sprite's quad in the batch; −1 when not drawn
    uint64_t orderVersion_ = 0;
    PixelMap map_;
    bool valid_ = false;
};

}  // namespace engine
