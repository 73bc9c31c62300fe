/*
 * Places objects in the hierarchy and works out their matrices and rectangles. World values are
 * computed from the local fields up the parent chain on each call, so they cannot go stale, but
 * deep objects cost more. SetPosition goes the other way, from a world point back to
 * localPosition. Sibling order is held by the owning list, and each transform's siblingIndex_ must
 * match its slot there.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform(GameObject& owner) : gameObject(owner) {}
Transform::~Transform() = default;

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A matrix flattened by a zero scale has no inverse, so a default Affine is returned instead
    // of dividing by zero.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the offset in the inverted axes: scale 2 with tx 10 gives scale 0.5 with tx -5, so 16
    // maps back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before the move, since the new parent chain would give another position. Only the
    // position is restored, not world rotation or scale.
    const Vec3 world = Position();
    World::Current().Tree().Reparent(gameObject, parent);
    if (worldPositionStays) SetPosition(world);
}

Transform& Transform::GetChild(size_t index) const {
    if (index >= children_.size()) throw std::out_of_range("child index " + std::to_string(index) + " of " + gameObject.name);
    return children_[index]->transform;
}

static std::vector<std::unique_ptr<GameObject>>& Siblings(Transform& t) {
    if (Transform* p = t.Parent()) return p->ChildrenStorage();
    return t.gameObject.GetScene()->Roots();
}

void Transform::NumberSiblings(std::vector<std::unique_ptr<GameObject>>& siblings, size_t from) {
    for (size_t i = from; i < siblings.size(); ++i) siblings[i]->transform.siblingIndex_ = i;
}

// The index counts slots after the object is taken out, and a larger one means last. Moving B to 3
// in A B C D gives A C D B, renumbered from slot 1, the first that changed.
void Transform::SetSiblingIndex(size_t index) {
    auto& siblings = Siblings(*this);
    const size_t from = siblingIndex_;
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<long>(from));
    siblings.insert(siblings.begin() + static_cast<long>(index), std::move(self));
    NumberSiblings(siblings, std::min(from, index));
    World::Current().Tree().NoteHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings(*this).size() - 1); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Affine Transform::LocalMatrix() const {
    // Most objects are not rotated: they need no trigonometry (cos 0 and sin 0 are exact).
    float cs = 1, sn = 0;
    if (localRotation != 0) {
        const float radians = localRotation * std::numbers::pi_v<float> / 180.f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    Vec3 offset = localPosition;
    if (isRect && parent_ && parent_->isRect) {
        // The anchor reference point inside the parent's rectangle (between the anchors, at the
        // pivot's fraction), relative to the parent's pivot.
        const Rect pr = parent_->LocalRect();
        // With parent x -100 and width 200, both anchors at 1 give -100 + 200 = 100, the right
        // edge; the pivot matters only when the anchors differ.
        const Vec2 anchor{anchorMin->x + (anchorMax->x - anchorMin->x) * pivot->x,
                          anchorMin->y + (anchorMax->y - anchorMin->y) * pivot->y};
        offset.x += pr.x + pr.width * anchor.x;
        offset.y += pr.y + pr.height * anchor.y;
    }
    return {cs * localScale->x, sn * localScale->x, -sn * localScale->y, cs * localScale->y, offset.x, offset.y, offset.z};
}

Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix().Then(m);
    return m;
}

Vec3 Transform::Position() const { return WorldMatrix().Apply({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        const Affine local = LocalMatrix();
        localPosition = localPosition + (world - Vec3(local.tx, local.ty, local.tz));
        return;
    }
    const Vec3 inParent = parent_->WorldMatrix().Inverse().Apply(world);
    const Affine local = LocalMatrix();
    // Moves by the difference, because a rect's offset also includes its anchor point:
    // localPosition 5 with tx 105 and a target of 120 becomes 20.
    localPosition = localPosition + (inParent - Vec3(local.tx, local.ty, local.tz));
}

// Anchors that coincide leave sizeDelta as the size; spread anchors add their share of the parent.
// Anchors 0.25 and 0.75 in a width of 400 with sizeDelta -20 give 180.
Vec2 Transform::RectSize() const {
    Vec2 size = sizeDelta;
    if (parent_ && parent_->isRect) {
        const Vec2 parentSize = parent_->RectSize();
        size.x += (anchorMax->x - anchorMin->x) * parentSize.x;
        size.y += (anchorMax->y - anchorMin->y) * parentSize.y;
    }
    return size;
}

Rect Transform::LocalRect() const {
    const Vec2 size = RectSize();
    // The origin is the pivot, so width 100 with pivot 0.5 spans -50 to 50.
    return {-pivot->x * size.x, -pivot->y * size.y, size.x, size.y};
}

}  // namespace engine
