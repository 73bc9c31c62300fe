#include "engine/ui/CanvasLayer.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasLayer::Prepare(World& world, Vec2i screen) {
    const std::vector<CanvasTree>& trees = UiTree::Canvases(world);
    if (frames_.size() < trees.size()) frames_.resize(trees.size());
    worldCanvases_.clear();
    screenCanvases_.clear();
    for (const CanvasTree& tree : trees) {
        if (!tree.canvas->IsActiveAndEnabled()) continue;
        UiTree::LayOut(tree, screen, frames_[tree.treeOrder]);
        (tree.canvas->renderMode == RenderMode::WorldSpace ? worldCanvases_ : screenCanvases_).push_back(&tree);
    }
    const auto bySortingOrder = [](const CanvasTree* a, const CanvasTree* b) {
        return a->canvas->sortingOrder < b->canvas->sortingOrder;
    };
    std::stable_sort(screenCanvases_.begin(), screenCanvases_.end(), bySortingOrder);
    std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(), bySortingOrder);
}

void CanvasLayer::DrawInWorld(const PixelMap& camera, DrawList& list, bool& atlasChanged) {
    for (const CanvasTree* tree : worldCanvases_) UiTree::Draw(*tree, frames_[tree->treeOrder], camera, list, &atlasChanged);
}

void CanvasLayer::DrawOverScreen(const PixelMap& overlay, DrawList& list, bool& atlasChanged) {
    for (const CanvasTree* tree : screenCanvases_) UiTree::Draw(*tree, frames_[tree->treeOrder], overlay, list, &atlasChanged);
}

}  // namespace engine
