#pragma once
// Where an object is: its parent, its ordered children, its local position, z rotation and scale.
// UI objects also carry a rectangle (size, anchors, pivot); for them localPosition is the pivot's
// offset from the anchor point in the parent's rectangle.
#include <memory>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Scene;

/// 2D affine map plus depth: world = (a·x + c·y + tx, b·x + d·y + ty, z + tz).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ local; inline: the renderer composes one per sprite and label each frame.
    Affine Then(const Affine& l) const {
        return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
                a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty, l.tz + tz};
    }
    Affine Inverse() const;
};

class Transform {
public:
    // Out of line: libc++ needs GameObject complete wherever the children's destructor is made.
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject;

    Tracked<Vec3> localPosition;
    Tracked<float> localRotation = 0;  // degrees about z, counter-clockwise
    Tracked<Vec3> localScale = Vec3{1, 1, 1};

    // UI rectangle (used when isRect).
    Tracked<bool> isRect = false;
    Tracked<Vec2> sizeDelta = Vec2{100, 100};
    Tracked<Vec2> anchorMin = Vec2{0.5f, 0.5f};
    Tracked<Vec2> anchorMax = Vec2{0.5f, 0.5f};
    Tracked<Vec2> pivot = Vec2{0.5f, 0.5f};

    Transform* Parent() const { return parent_; }
    /// Moves the object under another parent (null: a root of the parent's scene, or of its own).
    void SetParent(Transform* parent, bool worldPositionStays = false);
    size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const;
    size_t GetSiblingIndex() const { return siblingIndex_; }
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

    /// The rectangle in this object's local space (UI): lower-left corner at −pivot·size.
    Rect LocalRect() const;
    /// Size of the rectangle, resolved against the parent's rectangle when anchors are stretched.
    Vec2 RectSize() const;

    /// Owning storage of the children; the engine's world edits it.
    std::vector<std::unique_ptr<GameObject>>& ChildrenStorage() { return children_; }
    const std::vector<std::unique_ptr<GameObject>>& ChildrenStorage() const { return children_; }

private:
    friend class SceneTree;
    /// Stores each object's place among the siblings from `from` on, after the list changed there.
    static void NumberSiblings(std::vector<std::unique_ptr<GameObject>>& siblings, size_t from);

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    size_t siblingIndex_ = 0;  // kept by every change of the siblings, so hierarchy order is cheap to compare
};

}  // namespace engine
