#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
struct TreeCache {
    std::vector<CanvasTree> canvases;
    uint64_t uiVersion = 0, hierarchyVersion = 0;
    bool built = false;
    std::vector<const GameObject*> changes;  // scratch
    CanvasTree added;                        // scratch
};

void AddSubtree(CanvasTree& tree, GameObject& object, int parent) {
    const int index = static_cast<int>(tree.nodes.size());
    const UiSlots* slots = UiRegistry::Find(object);
    tree.nodes.push_back({&object.transform, parent, 0, slots ? *slots : UiSlots{}});
    for (const auto& child : object.transform.ChildrenStorage()) AddSubtree(tree, *child, index);
    tree.nodes[index].end = static_cast<int>(tree.nodes.size());
}

uint64_t NextStructure() {
    static uint64_t last = 0;
    return ++last;
}

void Rebuild(World& world, TreeCache& c) {
    size_t count = 0;
    WalkScenes(world, [&](GameObject& object) {
        const UiSlots* slots = UiRegistry::Find(object);
        if (!slots || !slots->canvas) return true;
        if (c.canvases.size() <= count) c.canvases.emplace_back();
        CanvasTree& tree = c.canvases[count];
        tree.canvas = slots->canvas;
        tree.treeOrder = static_cast<uint32_t>(count);
        tree.nodes.clear();  // keeps its storage for the next rebuild
        AddSubtree(tree, object, -1);
        tree.structure = NextStructure();
        tree.insertions.clear();
        ++count;
        return false;
    });
    c.canvases.resize(count);
}

/// The node of an object in the tree, or −1. Objects made since the tree was walked come last,
/// so that case is told first.
int NodeOf(const CanvasTree& tree, const SceneTree& scene, const GameObject& object) {
    if (&tree.nodes.front().transform->gameObject == &object) return 0;
    if (scene.Precedes(tree.nodes.back().transform->gameObject, object)) return -1;
    const auto before = [&](const UiNode& node, const GameObject* o) { return scene.Precedes(node.transform->gameObject, *o); };
    const auto at = std::lower_bound(tree.nodes.begin(), tree.nodes.end(), &object, before);
    if (at == tree.nodes.end() || &at->transform->gameObject != &object) return -1;
    return static_cast<int>(at - tree.nodes.begin());
}

/// Puts the subtree of an object the tree does not hold yet in its place under its parent's node.
void Insert(CanvasTree& tree, CanvasTree& added, const SceneTree& scene, GameObject& object, int parent) {
    const auto first = tree.nodes.begin() + parent + 1, last = tree.nodes.begin() + tree.nodes[parent].end;
    const auto after = [&](const GameObject* o, const UiNode& node) { return scene.Precedes(*o, node.transform->gameObject); };
    const bool lastUnderParent = first == last || !after(&object, *(last - 1));
    const auto place = lastUnderParent ? last : std::upper_bound(first, last, &object, after);
    const int at = static_cast<int>(place - tree.nodes.begin());
    added.nodes.clear();
    AddSubtree(added, object, -1);
    const int count = static_cast<int>(added.nodes.size());
    for (size_t i = static_cast<size_t>(at); i < tree.nodes.size(); ++i) {
        UiNode& node = tree.nodes[i];
        if (node.parent >= at) node.parent += count;
        node.end += count;
    }
    for (int p = parent; p >= 0; p = tree.nodes[p].parent) tree.nodes[p].end += count;
    for (UiNode& node : added.nodes) {
        node.parent = node.parent < 0 ? parent : node.parent + at;
        node.end += at;
    }
    tree.nodes.insert(tree.nodes.begin() + at, added.nodes.begin(), added.nodes.end());
    // One catch-up is one change of structure: a column of labels, each after the last, is one entry.
    if (!tree.insertions.empty()) {
        CanvasTree::Insertion& last = tree.insertions.back();
        if (last.before == tree.structure && last.at + last.count == at) {
            last.count += count;
            return;
        }
    }
    constexpr size_t kKeptInsertions = 64;
    if (tree.insertions.size() == kKeptInsertions) tree.insertions.erase(tree.insertions.begin());
    tree.insertions.push_back({tree.structure, at, count});
}

/// Brings the trees up to date with a change of an object's UI parts, the hierarchy being as it
/// was; false when only a rebuild can.
bool CatchUp(TreeCache& c, const SceneTree& scene, const GameObject& owner) {
    const Transform* top = nullptr;  // the outermost canvas above (or on) the object
    for (const Transform* t = &owner.transform; t; t = t->Parent())
        if (const UiSlots* s = UiRegistry::Find(t->gameObject); s && s->canvas) top = t;
    if (!top) return true;  // outside every canvas: in no tree
    const auto tree = std::find_if(c.canvases.begin(), c.canvases.end(),
                                   [&](const CanvasTree& t) { return t.nodes.front().transform == top; });
    if (tree == c.canvases.end()) return false;
    if (const int node = NodeOf(*tree, scene, owner); node >= 0) {
        const UiSlots* slots = UiRegistry::Find(owner);
        tree->nodes[node].slots = slots ? *slots : UiSlots{};
        return true;
    }
    // New under the canvas: its highest ancestor the tree does not hold goes in, subtree and all.
    const Transform* missing = &owner.transform;
    int parent = -1;
    while ((parent = NodeOf(*tree, scene, missing->Parent()->gameObject)) < 0) missing = missing->Parent();
    Transform& held = *tree->nodes[parent].transform;
    Insert(*tree, c.added, scene, held.GetChild(missing->GetSiblingIndex()).gameObject, parent);
    return true;
}

bool Enabled(const Behaviour* b) { return b && b->IsActiveAndEnabled(); }

std::optional<ClipRect> Intersect(const std::optional<ClipRect>& a, const ClipRect& b) {
    if (!a) return b;
    const int left = std::max(a->x, b.x), top = std::max(a->y, b.y);
    const int right = std::min(a->x + a->width, b.x + b.width), bottom = std::min(a->y + a->height, b.y + b.height);
    return ClipRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Rect LocalRectOf(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

/// The clip a node hands its children: its own, narrowed by its mask.
std::optional<ClipRect> PassedOn(const UiNode& node, const Affine& toPixels, const Rect& rect,
                                 const std::optional<ClipRect>& inherited) {
    if (!Enabled(node.slots.mask)) return inherited;
    const PixelBounds b = BoundsOf(toPixels, rect);
    const int left = static_cast<int>(std::floor(b.left + 0.5f)), top = static_cast<int>(std::floor(b.top + 0.5f));
    const int right = static_cast<int>(std::floor(b.right + 0.5f)), bottom = static_cast<int>(std::floor(b.bottom + 0.5f));
    return Intersect(inherited, ClipRect{left, top, std::max(0, right - left), std::max(0, bottom - top)});
}

/// Whether a drawing of the whole tree reaches the children of a node (−1: the canvas's own
/// parent), and the clip it hands them.
bool ShownAbove(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, int node,
                std::optional<ClipRect>& clip) {
    static std::vector<int> chain;  // main thread only
    chain.clear();
    for (int n = node; n >= 0; n = tree.nodes[n].parent) chain.push_back(n);
    clip = map.clip;
    for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
        const UiNode& above = tree.nodes[*n];
        if (!above.transform->gameObject.ActiveInHierarchy() || frames[*n].alpha <= 0) return false;
        clip = PassedOn(above, map.toPixels.Then(frames[*n].toTarget), LocalRectOf(frames[*n].size, above.transform->pivot), clip);
    }
    return true;
}

bool Inside(const NodeFrame& frame, const Transform& t, Vec2 targetPoint) {
    const Vec3 local = frame.toTarget.Inverse().Apply(Vec3(targetPoint));
    return LocalRectOf(frame.size, t.pivot).Contains(local.XY());
}
}  // namespace

bool CanvasTree::AddedSince(uint64_t since, std::vector<NodeRange>& added) const {
    added.clear();
    if (since == structure) return true;
    const auto from = std::find_if(insertions.begin(), insertions.end(), [&](const Insertion& i) { return i.before == since; });
    if (from == insertions.end()) return false;
    for (auto insertion = from; insertion != insertions.end(); ++insertion) {
        const int at = insertion->at, count = insertion->count;
        // Ranges after it move down; one it falls in or touches grows; else it is a range of its own.
        bool joined = false;
        for (NodeRange& range : added) {
            if (at < range.start) {
                range.start += count;
                range.end += count;
            } else if (at <= range.end && !joined) {
                range.end += count;
                joined = true;
            }
        }
        if (!joined) {
            const auto place = std::find_if(added.begin(), added.end(), [&](const NodeRange& r) { return r.start > at; });
            added.insert(place, {at, at + count});
        }
        // Ranges that now touch are one.
        for (size_t r = 1; r < added.size();) {
            if (added[r - 1].end == added[r].start) {
                added[r - 1].end = added[r].end;
                added.erase(added.begin() + static_cast<ptrdiff_t>(r));
            } else {
                ++r;
            }
        }
    }
    return true;
}

const std::vector<CanvasTree>& UiTree::Canvases(World& world) {
    TreeCache& c = world.Local<TreeCache>();
    const uint64_t hierarchy = world.Tree().HierarchyVersion();
    if (c.built && c.uiVersion == UiRegistry::Version() && c.hierarchyVersion == hierarchy) return c.canvases;
    // While the hierarchy stays as it was, parts that came or went are put in place: a board's
    // labels made a column at a time cost no walk of the scene.
    bool caughtUp = UiRegistry::TakeChanges(c.changes) && c.built && c.hierarchyVersion == hierarchy;
    for (size_t i = 0; caughtUp && i < c.changes.size(); ++i) caughtUp = CatchUp(c, world.Tree(), *c.changes[i]);
    if (!caughtUp) Rebuild(world, c);
    for (CanvasTree& tree : c.canvases)
        if (!tree.insertions.empty() && tree.insertions.back().before == tree.structure) tree.structure = NextStructure();
    c.built = true;
    c.uiVersion = UiRegistry::Version();
    c.hierarchyVersion = hierarchy;
    return c.canvases;
}

void UiTree::ReserveInWorldCanvases(World& world, size_t more) {
    for (CanvasTree& tree : world.Local<TreeCache>().canvases)
        if (tree.canvas->renderMode == RenderMode::WorldSpace) tree.nodes.reserve(tree.nodes.size() + more);
}

Vec2 UiTree::SizeIn(const Transform& t, bool parentIsRect, Vec2 parentSize) {
    Vec2 size = t.sizeDelta;
    if (parentIsRect) {
        size.x += (t.anchorMax->x - t.anchorMin->x) * parentSize.x;
        size.y += (t.anchorMax->y - t.anchorMin->y) * parentSize.y;
    }
    return size;
}

Affine UiTree::LocalIn(const Transform& t, bool parentIsRect, Vec2 parentSize, Vec2 parentPivot) {
    Vec3 offset = t.localPosition;
    if (t.isRect && parentIsRect) {
        const Vec2 anchor{t.anchorMin->x + (t.anchorMax->x - t.anchorMin->x) * t.pivot->x,
                          t.anchorMin->y + (t.anchorMax->y - t.anchorMin->y) * t.pivot->y};
        offset.x += -parentPivot.x * parentSize.x + parentSize.x * anchor.x;
        offset.y += -parentPivot.y * parentSize.y + parentSize.y * anchor.y;
    }
    if (t.localRotation == 0)
        return {t.localScale->x, 0, 0, t.localScale->y, offset.x, offset.y, offset.z};
    Affine m = t.LocalMatrix();
    m.tx = offset.x;
    m.ty = offset.y;
    m.tz = offset.z;
    return m;
}

void UiTree::LayOut(const CanvasTree& tree, Vec2i screen, std::vector<NodeFrame>& frames) {
    frames.resize(tree.nodes.size());
    if (tree.nodes.empty()) return;
    Canvas& canvas = *tree.canvas;
    canvas.FitToScreen(screen);
    const UiNode& root = tree.nodes[0];
    const CanvasGroup* rootGroup = Enabled(root.slots.group) ? root.slots.group : nullptr;
    frames[0] = {canvas.RootMatrix(screen), root.transform->RectSize(), rootGroup ? rootGroup->alpha.Get() : 1.f,
                 rootGroup ? rootGroup->blocksRaycasts.Get() : true};
    for (size_t i = 1; i < tree.nodes.size(); ++i) LayOutNode(tree, i, frames);
}

void UiTree::LayOutNode(const CanvasTree& tree, size_t i, std::vector<NodeFrame>& frames) {
    const UiNode& node = tree.nodes[i];
    const NodeFrame& parent = frames[node.parent];
    const Transform& t = *node.transform;
    const Transform& p = *tree.nodes[node.parent].transform;
    NodeFrame& f = frames[i];
    // Hidden objects are laid out too, so their rectangles are right before they show (a
    // board is framed clear of a card that appears after the camera's glide).
    LayoutController* layout = node.slots.layout && node.slots.layout->IsEnabled() ? node.slots.layout : nullptr;
    if (layout) layout->FitSelf(parent.size);
    f.toTarget = parent.toTarget.Then(LocalIn(t, p.isRect, parent.size, p.pivot));
    f.size = SizeIn(t, p.isRect, parent.size);
    if (layout) {
        layout->ArrangeChildren(f.size);
        // A group may size or move itself to its content.
        f.toTarget = parent.toTarget.Then(LocalIn(t, p.isRect, parent.size, p.pivot));
        f.size = SizeIn(t, p.isRect, parent.size);
    }
    f.alpha = parent.alpha;
    f.blocksRaycasts = parent.blocksRaycasts;
    if (const CanvasGroup* group = node.slots.group; Enabled(group)) {
        f.alpha *= group->alpha;
        f.blocksRaycasts = f.blocksRaycasts && group->blocksRaycasts;
    }
}

void UiTree::Draw(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, QuadBatch& batch,
                  bool* atlasChanged) {
    DrawPart(tree, frames, map, {0, static_cast<int>(tree.nodes.size())}, batch, atlasChanged, nullptr);
}

namespace {
/// Walks the nodes of a range as a drawing of the whole tree reaches them, handing each shown
/// graphic its context; reached(from, to) is told of every node of the range, skipped ones too.
template <typename Reached, typename Visit>
void WalkPart(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, NodeRange part,
              QuadBatch& batch, bool* atlasChanged, Reached&& reached, Visit&& visit) {
    // The nodes of the part whose children are being walked, each with the clip it hands them:
    // as deep as the tree, however many nodes it has. Main thread only; keeps its storage.
    struct Open {
        int end;  // one past its last descendant
        std::optional<ClipRect> clip;
    };
    static std::vector<Open> open;
    open.clear();
    // A node whose parent lies before the part inherits what the walk from the canvas down gives.
    int outside = -2;
    bool outsideShown = false;
    std::optional<ClipRect> outsideClip;
    for (int i = part.start; i < part.end; ++i) {
        const UiNode& node = tree.nodes[i];
        while (!open.empty() && open.back().end <= i) open.pop_back();
        if (node.parent < part.start && node.parent != outside) {
            outside = node.parent;
            outsideShown = ShownAbove(tree, frames, map, outside, outsideClip);
        }
        // Hidden, or faded out by a group (alpha multiplies down the tree): nothing of it shows,
        // so none of it is laid out, uploaded or drawn.
        const bool hidden = node.parent < part.start && !outsideShown;
        if (hidden || !node.transform->gameObject.ActiveInHierarchy() || frames[i].alpha <= 0) {
            reached(i, std::min(node.end, part.end));
            i = node.end - 1;
            continue;
        }
        reached(i, i + 1);
        const Affine toPixels = map.toPixels.Then(frames[i].toTarget);
        const Rect rect = LocalRectOf(frames[i].size, node.transform->pivot);
        // A parent in the part is the innermost open node: it was shown, so its children are walked.
        const std::optional<ClipRect>& inherited = node.parent >= part.start ? open.back().clip : outsideClip;
        if (Graphic* g = node.slots.graphic; Enabled(g)) {
            UiDrawContext ctx{batch, toPixels, rect, frames[i].alpha, map.visible, inherited, atlasChanged};
            if (inherited) {
                const PixelBounds c = PixelBounds::Of(*inherited);
                ctx.visible = {std::max(c.left, map.visible.left), std::max(c.top, map.visible.top),
                               std::min(c.right, map.visible.right), std::min(c.bottom, map.visible.bottom)};
            }
            visit(*g, ctx);
        }
        if (node.end > i + 1) {
            std::optional<ClipRect> passed = PassedOn(node, toPixels, rect, inherited);
            open.push_back({node.end, passed});
        }
    }
}
}  // namespace

void UiTree::DrawPart(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, NodeRange part,
                      QuadBatch& batch, bool* atlasChanged, std::vector<uint32_t>* nodeQuads) {
    WalkPart(
        tree, frames, map, part, batch, atlasChanged,
        [&](int from, int to) {
            if (nodeQuads)
                std::fill(nodeQuads->begin() + from, nodeQuads->begin() + to, static_cast<uint32_t>(batch.QuadCount()));
        },
        [](Graphic& g, const UiDrawContext& ctx) { g.Draw(ctx); });
}

void UiTree::PreparePart(const CanvasTree& tree, const std::vector<NodeFrame>& frames, const PixelMap& map, NodeRange part,
                         bool* atlasChanged) {
    static QuadBatch nothing;  // preparing draws nothing
    WalkPart(
        tree, frames, map, part, nothing, atlasChanged, [](int, int) {},
        [](Graphic& g, const UiDrawContext& ctx) { g.Prepare(ctx); });
}

void UiTree::Raycast(const CanvasTree& tree, const std::vector<NodeFrame>& frames, Vec2 point, std::vector<Graphic*>& hits) {
    static std::vector<char> open;  // the point passes every mask above the node
    static std::vector<Graphic*> inDrawOrder;
    open.assign(tree.nodes.size(), 0);
    inDrawOrder.clear();
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const UiNode& node = tree.nodes[i];
        const bool parentOpen = node.parent < 0 || open[node.parent];
        if (!parentOpen || !node.transform->gameObject.ActiveInHierarchy() || !frames[i].blocksRaycasts) {
            i = node.end - 1;
            continue;
        }
        Graphic* g = node.slots.graphic;
        if (Enabled(g) && g->raycastTarget && Inside(frames[i], *node.transform, point)) inDrawOrder.push_back(g);
        open[i] = !Enabled(node.slots.mask) || Inside(frames[i], *node.transform, point);
    }
    hits.insert(hits.end(), inDrawOrder.rbegin(), inDrawOrder.rend());
}

bool UiTree::ScreenRectOf(const GameObject& object, Vec2i screen, Rect& out) {
    // The chain from the outermost canvas down to the object.
    std::vector<const Transform*> chain;
    Canvas* canvas = nullptr;
    size_t canvasAt = 0;
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        chain.push_back(t);
        if (const UiSlots* s = UiRegistry::Find(t->gameObject); s && s->canvas) {
            canvas = s->canvas;
            canvasAt = chain.size() - 1;
        }
    }
    if (!canvas) return false;
    canvas->FitToScreen(screen);
    Affine m = canvas->RootMatrix(screen);
    const Transform* parent = chain[canvasAt];
    Vec2 size = parent->RectSize();
    for (size_t i = canvasAt; i-- > 0;) {
        const Transform& t = *chain[i];
        m = m.Then(LocalIn(t, parent->isRect, size, parent->pivot));
        size = SizeIn(t, parent->isRect, size);
        parent = &t;
    }
    const Rect local = LocalRectOf(size, object.transform.pivot);
    Affine toScreen;  // identity: overlay canvases are already in screen pixels
    if (canvas->renderMode == RenderMode::WorldSpace) {
        const Camera* camera = canvas->EventCamera();
        if (!camera) return false;
        const float upp = camera->UnitsPerPixel();
        if (upp <= 0) return false;
        const Rect pixels = camera->PixelRect();
        const Vec3 eye = camera->transform.Position();
        toScreen = {1 / upp, 0, 0, 1 / upp, pixels.x + pixels.width / 2 - eye.x / upp,
                    pixels.y + pixels.height / 2 - eye.y / upp, 0};
    }
    const PixelBounds b = BoundsOf(toScreen.Then(m), local);  // y up here: top/bottom are min/max y
    out = {b.left, b.top, b.right - b.left, b.bottom - b.top};
    return true;
}

}  // namespace engine
