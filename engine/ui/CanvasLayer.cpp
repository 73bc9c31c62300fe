#include "engine/ui/CanvasLayer.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
bool Enabled(const Behaviour* b) { return b && b->IsActiveAndEnabled(); }

/// Sends the inputs of nodes that came since the last time to a collection of their own, which
/// goes into the kept inputs where they stand, so they count as no change.
class AddedInputs {
public:
    AddedInputs(const std::vector<NodeRange>& added, DrawInputs& kept, DrawInputs& scratch)
        : added_(added), kept_(kept), scratch_(scratch) {
        NoteBoundary();
    }
    /// Where the inputs of node i go; nodes come in ascending order.
    DrawInputs& For(int i) {
        // Most nodes of a large tree are neither added nor next to one: told by one comparison.
        if (i < boundary_) return collecting_ ? scratch_ : kept_;
        while (next_ < added_.size() && added_[next_].end <= i) {
            Flush();
            ++next_;
        }
        if (next_ == added_.size() || i < added_[next_].start) {
            Flush();
            NoteBoundary();
            return kept_;
        }
        if (!collecting_) scratch_.Begin();
        collecting_ = true;
        NoteBoundary();
        return scratch_;
    }
    void Flush() {
        if (collecting_) kept_.Insert(scratch_);
        collecting_ = false;
    }

private:
    /// The next node at which where the inputs go may change: the end of the range being
    /// collected, or the start of the next one.
    void NoteBoundary() {
        if (next_ == added_.size()) boundary_ = std::numeric_limits<int>::max();
        else boundary_ = collecting_ ? added_[next_].end : added_[next_].start;
    }

    const std::vector<NodeRange>& added_;
    DrawInputs& kept_;
    DrawInputs& scratch_;
    size_t next_ = 0;
    bool collecting_ = false;
    int boundary_ = 0;
};

// What a node's rectangle is made of, as one block without padding: its transform and parent's,
// its place and rectangle (the fields from localPosition to pivot), its group's settings when on.
struct RectInputs {
    const Transform* transform;
    const Transform* parent;  // moved under another
    Vec3 position;
    float rotation;
    Vec3 scale;
    uint32_t isRect;
    Vec2 sizeDelta, anchorMin, anchorMax, pivot;
    float groupAlpha;
    uint32_t group;  // on, interactable, blocks raycasts
    static RectInputs Of(const CanvasTree& tree, const UiNode& node) {
        const Transform& t = *node.transform;
        const CanvasGroup* g = node.slots.group;
        const bool on = Enabled(g);
        return {&t,
                node.parent >= 0 ? tree.nodes[static_cast<size_t>(node.parent)].transform : nullptr,
                t.localPosition,
                t.localRotation,
                t.localScale,
                t.isRect,
                t.sizeDelta,
                t.anchorMin,
                t.anchorMax,
                t.pivot,
                on ? g->alpha.Get() : 0,
                on ? 1u | uint32_t(g->interactable) << 1 | uint32_t(g->blocksRaycasts) << 2 : 0};
    }
};
static_assert(sizeof(RectInputs) == 2 * sizeof(void*) + 2 * sizeof(Vec3) + 4 * sizeof(Vec2) + 4 * 4, "no padding");

/// Room in a tree's kept inputs for the nodes still to come, by what a node there takes, once
/// some came to tell it (a board's first column of labels): a fourth more, as texts differ.
void MakeRoom(DrawInputs& inputs, size_t nodes, size_t& toCome) {
    if (toCome == 0 || nodes < 2) return;
    const size_t perNode = inputs.Size() / nodes + 1;
    inputs.Reserve(inputs.Size() + toCome * perNode * 5 / 4);
    toCome = 0;
}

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
        kept.inWorld = tree.canvas->renderMode == RenderMode::WorldSpace;
        LayOut(tree, screen, kept);
        (tree.canvas->renderMode == RenderMode::WorldSpace ? worldCanvases_ : screenCanvases_).push_back({&tree, &kept});
    }
    const auto bySortingOrder = [](const auto& a, const auto& b) {
        return a.first->canvas->sortingOrder < b.first->canvas->sortingOrder;
    };
    std::stable_sort(screenCanvases_.begin(), screenCanvases_.end(), bySortingOrder);
    std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(), bySortingOrder);
}

void CanvasLayer::FindAdded(const CanvasTree& tree, uint64_t& structure) {
    if (!tree.AddedSince(structure, added_)) added_.clear();  // then any difference draws all again
    structure = tree.structure;
}

void CanvasLayer::LayOut(const CanvasTree& tree, Vec2i screen, KeptLayout& kept) {
    FindAdded(tree, kept.structure);
    DrawInputs& rects = kept.rects;
    rects.Begin();
    tree.canvas->FitToScreen(screen);
    rects.Add(tree.canvas->RootMatrix(screen));
    bool controlled = false;
    AddedInputs inputs(added_, rects, addedInputs_);
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const UiNode& node = tree.nodes[i];
        inputs.For(static_cast<int>(i)).Add(RectInputs::Of(tree, node));
        controlled = controlled || (node.slots.layout && node.slots.layout->IsEnabled());
    }
    inputs.Flush();
    const bool changed = rects.End();
    if (!added_.empty()) MakeRoom(rects, tree.nodes.size(), kept.nodesToCome);
    if (!controlled) {
        if (!changed) {
            if (!added_.empty()) LayOutAdded(tree, kept);
            return;
        }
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

void CanvasLayer::LayOutAdded(const CanvasTree& tree, KeptLayout& kept) {
    for (const NodeRange& range : added_) {
        kept.frames.insert(kept.frames.begin() + range.start, static_cast<size_t>(range.end - range.start), NodeFrame{});
        for (int i = range.start; i < range.end; ++i) UiTree::LayOutNode(tree, static_cast<size_t>(i), kept.frames);
    }
}

void CanvasLayer::PrepareViews(const std::vector<LayerView>& views) {
    toDraw_.clear();
    bool grown = false;
    for (const LayerView& view : views) {
        for (const auto& [tree, layout] : view.camera ? worldCanvases_ : screenCanvases_) {
            KeptDrawing& kept = drawings_.For(tree->canvas, view.camera);
            kept.inWorld = view.camera != nullptr;
            toDraw_.push_back({tree, layout, &kept, view.camera, view.map});
            const bool changed = InputsChanged(toDraw_.back());
            kept.redraw = changed ? Redraw::All : added_.empty() ? Redraw::None : Redraw::Added;
            kept.added = added_;
            PrepareText(toDraw_.back(), grown);
        }
    }
    // New glyphs moved the atlas under text that draws as before: that is drawn again too. Its
    // glyphs are in the atlas already (growing keeps them), so it needs no preparing; should the
    // atlas have started over, drawing notices and the frame is drawn again.
    if (!grown) return;
    for (ToDraw& item : toDraw_)
        if (item.kept->redraw != Redraw::All && InputsChanged(item)) item.kept->redraw = Redraw::All;
}

bool CanvasLayer::InputsChanged(const ToDraw& item) {
    const CanvasTree& tree = *item.tree;
    KeptDrawing& kept = *item.kept;
    FindAdded(tree, kept.structure);
    DrawInputs& drawn = kept.inputs;
    drawn.Begin();
    drawn.Add(item.layout->version);
    drawn.Add(item.map.toPixels);
    drawn.Add(item.map.visible);
    drawn.Add(item.map.clip.has_value());
    if (item.map.clip) drawn.Add(*item.map.clip);
    AddedInputs inputs(added_, drawn, addedInputs_);
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const UiNode& node = tree.nodes[i];
        DrawInputs& in = inputs.For(static_cast<int>(i));
        Graphic* graphic = node.slots.graphic;
        const bool active = node.transform->gameObject.ActiveInHierarchy();
        // One block per node: whether it is active, its graphic, whether that and its mask are on.
        const struct {
            const Graphic* graphic;
            uint32_t active, shown;
        } what{active ? graphic : nullptr, active,
               uint32_t(active && Enabled(graphic)) | uint32_t(active && Enabled(node.slots.mask)) << 1};
        in.Add(what);
        if (!active) {
            i = node.end - 1;
            continue;
        }
        if (what.shown & 1) graphic->AddDrawInputs(in);
    }
    inputs.Flush();
    const bool changed = drawn.End();
    if (!added_.empty()) MakeRoom(drawn, tree.nodes.size(), kept.nodesToCome);
    return changed;
}

void CanvasLayer::PrepareText(const ToDraw& item, bool& grown) {
    const std::vector<NodeFrame>& frames = item.layout->frames;
    if (item.kept->redraw == Redraw::All)
        UiTree::PreparePart(*item.tree, frames, item.map, {0, static_cast<int>(item.tree->nodes.size())}, &grown);
    if (item.kept->redraw == Redraw::Added)
        for (const NodeRange& range : item.kept->added) UiTree::PreparePart(*item.tree, frames, item.map, range, &grown);
}

void CanvasLayer::DrawInWorld(const Camera& camera, const PixelMap& /*map*/, DrawList& list, bool& atlasChanged) {
    for (const ToDraw& item : toDraw_)
        if (item.view == &camera) Draw(item, list, atlasChanged);
}

void CanvasLayer::DrawOverScreen(const PixelMap& /*overlay*/, DrawList& list, bool& atlasChanged) {
    for (const ToDraw& item : toDraw_)
        if (!item.view) Draw(item, list, atlasChanged);
}

void CanvasLayer::Reserve(const DrawingRoom& more) {
    UiTree::ReserveInWorldCanvases(World::Current(), more.worldUiNodes);
    drawings_.ForEach([&](KeptDrawing& kept) {
        if (!kept.inWorld) return;
        kept.batch.Reserve(kept.batch.QuadCount() + more.worldUiQuads);
        kept.nodeQuads.reserve(kept.nodeQuads.size() + more.worldUiNodes);
        kept.nodesToCome += more.worldUiNodes;
    });
    layouts_.ForEach([&](KeptLayout& kept) {
        if (!kept.inWorld) return;
        kept.frames.reserve(kept.frames.size() + more.worldUiNodes);
        kept.nodesToCome += more.worldUiNodes;
    });
}

void CanvasLayer::Draw(const ToDraw& item, DrawList& list, bool& atlasChanged) {
    KeptDrawing& kept = *item.kept;
    const CanvasTree& tree = *item.tree;
    if (kept.redraw == Redraw::All) {
        kept.batch.Rewrite();
        kept.nodeQuads.resize(tree.nodes.size());
        UiTree::DrawPart(tree, item.layout->frames, item.map, {0, static_cast<int>(tree.nodes.size())}, kept.batch,
                         &atlasChanged, &kept.nodeQuads);
        kept.batch.Finish();
    } else if (kept.redraw == Redraw::Added) {
        DrawAdded(item, atlasChanged);
    }
    // Should drawing still have grown the atlas or resolved a font, its inputs are taken as they are now.
    if (atlasChanged) kept.inputs.Forget();
    list.Append(kept.batch);
}

void CanvasLayer::DrawAdded(const ToDraw& item, bool& atlasChanged) {
    KeptDrawing& kept = *item.kept;
    const std::vector<NodeRange>& added = kept.added;
    std::vector<uint32_t>& quads = kept.nodeQuads;
    for (const NodeRange& range : added) quads.insert(quads.begin() + range.start, static_cast<size_t>(range.end - range.start), 0);
    // In ascending order: the kept nodes after a range still hold where their quads were before
    // any range went in, so they are told of those put in before them.
    const int nodes = static_cast<int>(item.tree->nodes.size());
    uint32_t shift = 0;
    for (size_t r = 0; r < added.size(); ++r) {
        const NodeRange& range = added[r];
        const uint32_t at = range.end < nodes ? quads[range.end] + shift : static_cast<uint32_t>(kept.batch.QuadCount());
        block_.Rewrite();
        UiTree::DrawPart(*item.tree, item.layout->frames, item.map, range, block_, &atlasChanged, &quads);
        block_.Finish();
        kept.batch.Splice(at, 0, block_);
        for (int i = range.start; i < range.end; ++i) quads[i] += at;
        shift += static_cast<uint32_t>(block_.QuadCount());
        const int keptUntil = r + 1 < added.size() ? added[r + 1].start : nodes;
        for (int i = range.end; i < keptUntil; ++i) quads[i] += shift;
    }
}

}  // namespace engine
