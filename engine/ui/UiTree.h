#pragma once
// The canvases of the loaded scenes with their subtrees flattened in hierarchy order, and the
// per-frame layout of a canvas: every node's map into the canvas's target space, its size and
// its inherited alpha. The flattened trees are rebuilt only when UI parts come or go or the
// hierarchy changes; the layout is one pass over the nodes.
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/QuadEmitter.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

class World;
class Graphic;

struct UiNode {
    Transform* transform;
    int parent;  // index in the canvas's nodes; −1 for the canvas itself
    int end;     // one past the node's last descendant
    UiSlots slots;
};

/// Nodes [start, end) of a canvas tree.
struct NodeRange {
    int start, end;
    bool operator==(const NodeRange&) const = default;
};

struct CanvasTree {
    Canvas* canvas;
    uint32_t treeOrder;  // position among the canvases in hierarchy order
    std::vector<UiNode> nodes;
    /// Changes whenever nodes come, go or move; unique across trees.
    uint64_t structure = 0;
    /// Subtrees put in since the tree was last walked, oldest first (a few dozen at most).
    struct Insertion {
        uint64_t before;  // the structure it was put into
        int at, count;
    };
    std::vector<Insertion> insertions;

    /// The nodes put in since the tree had the given structure, as ascending ranges of the nodes
    /// now, every other node being as it was then; false when that is not known.
    bool AddedSince(uint64_t structure, std::vector<NodeRange>& added) const;
};

struct NodeFrame {
    Affine toTarget;  // node's local space to screen pixels (y up) or world units
    Vec2 size;
    float alpha;
    bool blocksRaycasts;
};

class UiTree {
public:
    /// Canvases that are not inside another canvas, in hierarchy order.
    static const std::vector<CanvasTree>& Canvases(World& world);
    /// Room for this many more nodes in the tree of every world-space canvas there is, so a
    /// board's labels coming a column at a time do not grow it, copying it, on the way.
    static void ReserveInWorldCanvases(World& world, size_t more);

    /// Lays the tree out for a screen of the given size (screen-space canvases follow it).
    static void LayOut(const CanvasTree& tree, Vec2i screen, std::vector<NodeFrame>& frames);

    /// One node's frame, from its parent's (laid out before it).
    static void LayOutNode(const CanvasTree& tree, size_t node, std::vector<NodeFrame>& frames);

    /// Draws the tree's active graphics through a map from the canvas target to pixels.
    static void Draw(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, QuadBatch& batch,
                     bool* atlasChanged);
    /// Draws the nodes of a range as a drawing of the whole tree draws them, onto the end of the
    /// batch. Where given, nodeQuads[i] becomes the batch's quad count as node i is reached.
    static void DrawPart(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, NodeRange part,
                         QuadBatch& batch, bool* atlasChanged, std::vector<uint32_t>* nodeQuads);
    /// Has the graphics a drawing of the range would draw prepare for it (Graphic::Prepare).
    static void PreparePart(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map,
                            NodeRange part, bool* atlasChanged);

    /// Graphics that take the pointer at a point of the canvas target, topmost first.
    static void Raycast(const CanvasTree& tree, const std::vector<NodeFrame>& frames, Vec2 targetPoint,
                        std::vector<Graphic*>& hits);

    /// A UI object's rectangle on the screen (pixels, y up); false when it is not on a canvas.
    static bool ScreenRectOf(const GameObject& object, Vec2i screen, Rect& out);

    /// A rect transform's local map inside a parent of the given size and pivot (as Transform::LocalMatrix).
    static Affine LocalIn(const Transform& t, bool parentIsRect, Vec2 parentSize, Vec2 parentPivot);
    static Vec2 SizeIn(const Transform& t, bool parentIsRect, Vec2 parentSize);
};

}  // namespace engine
