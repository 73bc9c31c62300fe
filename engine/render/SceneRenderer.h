#pragma once
// Frame step 8: every enabled camera in depth order clears its viewport and draws the sprites
// (sorting order, then hierarchy order) and its layers' world drawing (the world-space canvases);
// the layers then draw over everything (the screen-space canvases). Only what can be seen reaches
// the draw list.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class RenderLayer;
class SpriteRenderer;
struct CameraView;

class RenderSystem final : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    void AddLayer(std::unique_ptr<RenderLayer> layer);
    void Render(World& world) override;
    const DrawList& LastFrame() const { return drawList_; }
    /// Room in the frame's draw list for this many quads more than the last frame drew, so a
    /// board that grows over many frames does not grow (and copy) the list on the way.
    void ReserveQuads(size_t more) { drawList_.Reserve(drawList_.QuadCount() + more); }
    /// The world's last drawn frame (empty when it has no render system).
    static const DrawList& LastFrameOf(const World& world);

private:
    struct SortedSprite {
        SpriteRenderer* renderer;
        int sortingOrder;
    };
    void RenderFrame(World& world, DrawList& list, bool& atlasChanged);
    void SortSprites(World& world);
    /// By sorting order, hierarchy order kept within each (the sprites come in hierarchy order).
    static void SortByOrder(std::vector<SortedSprite>& sprites, std::vector<SortedSprite>& scratch);
    void DrawSprites(const CameraView& view, DrawList& list);

    DrawList drawList_;
    std::vector<SortedSprite> sprites_, spriteScratch_;
    uint64_t spriteOrderVersion_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<std::unique_ptr<RenderLayer>> layers_;
};

}  // namespace engine
