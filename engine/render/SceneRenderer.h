#pragma once
// Frame step 8: every enabled camera in depth order clears its viewport and draws the sprites
// (sorting order, then hierarchy order) and the world-space canvases; the screen-space canvases
// then draw over everything by their sorting order. Only what can be seen reaches the draw list.
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Camera;
class SpriteRenderer;
struct CameraView;

class RenderSystem final : public EngineSystem {
public:
    void Render(World& world) override;
    const DrawList& LastFrame() const { return drawList_; }
    /// The world's last drawn frame (empty when it has no render system).
    static const DrawList& LastFrameOf(const World& world);

private:
    struct SortedSprite {
        SpriteRenderer* renderer;
        int sortingOrder;
        uint32_t treeIndex;
    };
    void RenderFrame(World& world, DrawList& list, bool& atlasChanged);
    void SortSprites(World& world);
    void DrawSprites(const CameraView& view, DrawList& list);
    void LayOutCanvases(World& world, Vec2i screen);

    DrawList drawList_;
    std::vector<SortedSprite> sprites_;
    uint64_t spriteOrderVersion_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<const CanvasTree*> worldCanvases_, screenCanvases_;
    std::vector<std::vector<NodeFrame>> frames_;  // per canvas tree, reused between frames
};

}  // namespace engine
