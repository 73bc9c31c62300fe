#include "engine/ui/CanvasLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
bool Enabled(const Behaviour* b) { return b && b->IsActiveAndEnabled(); }

void AddFrame(DrawInputs& inputs, const NodeFrame& f) {
    inputs.Add(f.toTarget);
    inputs.Add(f.size);
    inputs.Add(f.alpha);
    inputs.Add(f.blocksRaycasts);
}
}  // namespace

void CanvasLayer::Prepare(World& world, Vec2i screen) {
    layouts_.BeginFrame();
    drawings_.BeginFrame();
    worldCanvases_.clear();
    screenCanvases_.clear();
    for (const CanvasTree& tree : UiTree::Canvases(world)) {
        if (!tree.canvas->IsActiveAndEnabled()) continue;
        KeptLayout& kept = layouts_.For(tree.canvas, nullptr);
        LayOut(tree, screen, kept);
        (tree.canvas->renderMode == RenderMode::WorldSpace ? worldCanvases_ : screenCanvases_).push_back({&tree, &kept});
    }
    const auto bySortingOrder = [](const auto& a, const auto& b) {
        return a.first->canvas->sortingOrder < b.first->canvas->sortingOrder;
    };
    std::stable_sort(screenCanvases_.begin(), screenCanvases_.end(), bySortingOrder);
    std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(), bySortingOrder);
}

void CanvasLayer::LayOut(const CanvasTree& tree, Vec2i screen, KeptLayout& kept) {
    DrawInputs& in = kept.rects;
    in.Begin();
    tree.canvas->FitToScreen(screen);
    in.Add(tree.canvas->RootMatrix(screen));
    in.Add(tree.nodes.size());
    bool controlled = false;
    for (const UiNode& node : tree.nodes) {
        const Transform& t = *node.transform;
        in.Add(&t);
        in.AddRange(t.localPosition, t.pivot);
        const CanvasGroup* group = node.slots.group;
        in.Add(Enabled(group));
        if (Enabled(group)) in.AddRange(group->alpha, group->blocksRaycasts);
        controlled = controlled || (node.slots.layout && node.slots.layout->IsEnabled());
    }
    const bool changed = in.End();
    if (!controlled) {
        if (!changed) return;
        UiTree::LayOut(tree, screen, kept.frames);
        kept.version = ++layoutVersions_;
        return;
    }
    // A controller may move rectangles by what it sees elsewhere: it runs every frame, and what
    // it made tells whether anything moved.
    UiTree::LayOut(tree, screen, kept.frames);
    kept.made.Begin();
    for (const NodeFrame& f : kept.frames) AddFrame(kept.made, f);
    if (kept.made.End() || changed) kept.version = ++layoutVersions_;
}

void CanvasLayer::DrawInWorld(const Camera& camera, const PixelMap& map, DrawList& list, bool& atlasChanged) {
    for (const auto& [tree, layout] : worldCanvases_) DrawTree(*tree, *layout, &camera, map, list, atlasChanged);
}

void CanvasLayer::DrawOverScreen(const PixelMap& overlay, DrawList& list, bool& atlasChanged) {
    for (const auto& [tree, layout] : screenCanvases_) DrawTree(*tree, *layout, nullptr, overlay, list, atlasChanged);
}

void CanvasLayer::ReserveQuads(size_t more) {
    drawings_.ForEach([&](KeptDrawing& kept) {
        if (kept.inWorld) kept.batch.Reserve(kept.batch.QuadCount() + more);
    });
}

void CanvasLayer::DrawTree(const CanvasTree& tree, const KeptLayout& layout, const void* view, const PixelMap& map,
                           DrawList& list, bool& atlasChanged) {
    KeptDrawing& kept = drawings_.For(tree.canvas, view);
    kept.inWorld = view != nullptr;
    DrawInputs& in = kept.inputs;
    in.Begin();
    in.Add(layout.version);
    in.Add(map.toPixels);
    in.Add(map.visible);
    in.Add(map.clip.has_value());
    if (map.clip) in.Add(*map.clip);
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const UiNode& node = tree.nodes[i];
        const bool active = node.transform->gameObject.ActiveInHierarchy();
        in.Add(active);
        if (!active) {
            i = node.end - 1;
            continue;
        }
        const Graphic* graphic = node.slots.graphic;
        in.Add(graphic);
        in.Add(Enabled(graphic));
        if (Enabled(graphic)) graphic->AddDrawInputs(in);
        in.Add(Enabled(node.slots.mask));
    }
    if (in.End()) {
        kept.batch.Rewrite();
        UiTree::Draw(tree, layout.frames, map, kept.batch, &atlasChanged);
        kept.batch.Finish();
        // Drawing may have grown the atlas or resolved a font: take its inputs as they are now.
        if (atlasChanged) in.Forget();
    }
    list.Append(kept.batch);
}

}  // namespace engine
