#pragma once
// The canvases' share of the frame's drawing: world-space canvases with each camera, then the
// screen-space canvases over everything, each by its sorting order. A canvas is laid out and
// emitted again only when something its quads depend on changed; an idle board's sixteen
// thousand labels cost one comparison of their inputs, and a column of new labels is laid out and
// emitted on its own.
#include <vector>

#include "engine/render/DrawInputs.h"
#include "engine/render/KeptPerSource.h"
#include "engine/render/RenderLayer.h"
#include "engine/ui/UiTree.h"

namespace engine {

class CanvasLayer final : public RenderLayer {
public:
    void Prepare(World& world, Vec2i screen) override;
    void PrepareViews(const std::vector<LayerView>& views) override;
    void DrawInWorld(const Camera& camera, const PixelMap& map, DrawList& list, bool& atlasChanged) override;
    void DrawOverScreen(const PixelMap& overlay, DrawList& list, bool& atlasChanged) override;
    void Reserve(const DrawingRoom& more) override;

private:
    /// A canvas's layout, kept: laid out again when its rectangles' inputs change, or every
    /// frame when a layout controller may move them.
    struct KeptLayout {
        std::vector<NodeFrame> frames;
        DrawInputs rects;  // what the rectangles are made of
        DrawInputs made;   // the frames, where a controller had a hand in them
        uint64_t version = 0;  // changes whenever the frames may have, but for nodes that came
        uint64_t structure = 0;  // the tree's when last laid out
        bool inWorld = false;
        size_t nodesToCome = 0;  // room asked for, made in rects once the first of them came
    };
    /// What a drawing does this frame: nothing, emit the nodes that came, or emit it all.
    enum class Redraw { None, Added, All };
    /// A canvas's quads as seen through one view.
    struct KeptDrawing {
        QuadBatch batch;
        DrawInputs inputs;
        bool inWorld = false;  // seen by a camera, as a board's labels are
        uint64_t structure = 0;  // the tree's when last drawn
        std::vector<uint32_t> nodeQuads;  // where each node's quads begin in the batch
        Redraw redraw = Redraw::All;
        std::vector<NodeRange> added;  // what Added emits
        size_t nodesToCome = 0;  // room asked for, made in inputs once the first of them came
    };
    /// A canvas drawn through a view this frame, in drawing order.
    struct ToDraw {
        const CanvasTree* tree;
        const KeptLayout* layout;
        KeptDrawing* kept;
        const Camera* view;  // null for the screen
        PixelMap map;
    };
    void LayOut(const CanvasTree& tree, Vec2i screen, KeptLayout& kept);
    /// Compares what the drawing is made of with the last time; the nodes that came go to added_.
    bool InputsChanged(const ToDraw& item);
    /// Lays out the text of what the drawing will emit, noting when the atlas grew.
    void PrepareText(const ToDraw& item, bool& grown);
    void Draw(const ToDraw& item, DrawList& list, bool& atlasChanged);
    /// The nodes that came since a drawing or layout was made of the tree, every other node being
    /// as it was then, into added_ (none when that is not known); brings structure up to the tree.
    void FindAdded(const CanvasTree& tree, uint64_t& structure);
    /// Lays out the nodes in added_, every other frame kept.
    void LayOutAdded(const CanvasTree& tree, KeptLayout& kept);
    /// Draws the nodes that came into their place in the kept batch.
    void DrawAdded(const ToDraw& item, bool& atlasChanged);

    std::vector<std::pair<const CanvasTree*, KeptLayout*>> worldCanvases_, screenCanvases_;
    std::vector<ToDraw> toDraw_;
    KeptPerSource<KeptLayout> layouts_;
    KeptPerSource<KeptDrawing> drawings_;
    uint64_t layoutVersions_ = 0;
    std::vector<NodeRange> added_;  // scratch
    DrawInputs addedInputs_;        // scratch
    QuadBatch block_;               // scratch: the added nodes' quads
};

}  // namespace engine
