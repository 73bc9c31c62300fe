#pragma once
// A camera's sprites as quads, kept from frame to frame. A sprite whose own inputs (colour, sprite,
// place, shown) and whose run's (its parent's map, its sprite's rectangle) are as they were costs a
// comparison of those; one that only changed its look or place is patched in place;
// sprites that came or went have just their quads put in or taken out (a board's new column); the
// pass is emitted again only when what is drawn changes otherwise (a sprite shows, hides, leaves
// the view, changes texture or order) or the camera's view does. A breathing highlight on a big
// board patches its squares, nothing else.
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

/// Where a list of sprites changed: kept sprites gone from one place, sprites come in their stead.
struct SpriteEdit {
    size_t at;        // where in the list before (and the batch's order) the change is
    size_t removed;   // sprites of the list before gone from there
    size_t newAt;     // where in the new list the sprites that came are
    size_t inserted;  // how many came
};

/// How the list of one version became the next, when that is known.
struct SpriteEdits {
    uint64_t fromVersion = 0;
    std::vector<SpriteEdit> edits;
};

class SpritePass {
public:
    /// The camera's sprites, in the given order, as quads; edits tell, where they can, how the
    /// list of their fromVersion became this one.
    const QuadBatch& Draw(const std::vector<SortedSprite>& sprites, uint64_t orderVersion, const CameraView& view,
                          const SpriteEdits& edits);
    /// Patches the quads of the sprites at these places of the list the pass drew last, whose
    /// colours alone changed; false when that is not enough and the pass must be drawn again.
    bool Recolor(const std::vector<SortedSprite>& sprites, uint64_t orderVersion, const CameraView& view,
                 const std::vector<uint32_t>& places);
    /// Room for this many sprites more than the pass drew last.
    void ReserveMore(size_t sprites);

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
    /// What a run of sprites that share a parent and a sprite (a board's squares) is drawn with:
    /// worked out once per run, so every frame sees a moved parent or a changed sprite.
    struct Run {
        const Transform* parent;
        const Sprite* sprite;
        const Texture* texture;
        Affine parentToPixels;
        Rect local;
        UvRect uv;
        uint32_t first;  // the run's first sprite
    };
    /// What a sprite's own quad is made of, as the sprite and its object hold it: when these and
    /// its run are as they were, so is its quad, and no look is worked out.
    struct Inputs {
        const SpriteRenderer* renderer;
        const Sprite* sprite;
        const Transform* parent;
        Color color;
        Vec3 position;
        float rotation;
        Vec3 scale;
        uint32_t state;  // active and enabled; on a rectangle, whose map depends on more
        static Inputs Of(const SpriteRenderer& renderer);
        bool Match(const SpriteRenderer& renderer) const;
    };
    /// Works out looks in drawing order, following the runs.
    struct LookMaker {
        explicit LookMaker(const CameraView& v) : view(v) {}
        const CameraView& view;
        Run run{};
        bool started = false;
        /// Moves to the run of the renderer at this place in the order; true when that is
        /// another run than the last one's.
        bool Follow(const SpriteRenderer& renderer, uint32_t index);
        void Enter(const SpriteRenderer& renderer, uint32_t index);
        Look Of(const SpriteRenderer& renderer, uint32_t index);
    };
    /// How the kept sprites become the new list: the edits given when they start from what was
    /// drawn, else worked out; false when it differs too much to be worth it.
    bool FindEdits(const std::vector<SortedSprite>& sprites, uint64_t drawnVersion, const SpriteEdits& given);
    bool Diff(const std::vector<SortedSprite>& sprites);
    /// Takes the sprites that came or went in or out, quads and all; the rest is left as it was.
    void ApplyEdits(const std::vector<SortedSprite>& sprites, const CameraView& view);
    void EmitAll(const std::vector<SortedSprite>& sprites, const CameraView& view);
    /// Puts a sprite's new look in place of its kept one, patching its quad; false when that
    /// changes the runs (another sprite there, one that shows or hides, another texture).
    bool Patch(size_t index, const Look& look, const CameraView& view);
    /// The look's quad at the end of a batch; false when it is not drawn.
    static bool Emit(QuadBatch& batch, const Look& look, const CameraView& view);

    QuadBatch batch_;
    std::vector<Look> looks_;
    std::vector<int32_t> quads_;  // each sprite's quad in the batch; −1 when not drawn
    std::vector<Inputs> inputs_;  // as they were when each look was last worked out
    std::vector<Run> runs_;
    std::vector<SpriteEdit> edits_;
    std::vector<Look> newLooks_;
    std::vector<int32_t> newQuads_;
    QuadBatch block_;  // quads of sprites that came, before they go in
    uint64_t orderVersion_ = 0;
    PixelMap map_;
    bool valid_ = false;
};

}  // namespace engine
