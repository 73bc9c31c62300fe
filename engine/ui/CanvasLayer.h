#pragma once
// The canvases' share of the frame's drawing: world-space canvases with each camera, then the
// screen-space canvases over everything, each by its sorting order.
#include <vector>

#include "engine/render/RenderLayer.h"
#include "engine/ui/UiTree.h"

namespace engine {

class CanvasLayer final : public RenderLayer {
public:
    void Prepare(World& world, Vec2i screen) override;
    void DrawInWorld(const PixelMap& camera, DrawList& list, bool& atlasChanged) override;
    void DrawOverScreen(const PixelMap& overlay, DrawList& list, bool& atlasChanged) override;

private:
    std::vector<const CanvasTree*> worldCanvases_, screenCanvases_;
    std::vector<std::vector<NodeFrame>> frames_;  // per canvas tree, reused between frames
};

}  // namespace engine
