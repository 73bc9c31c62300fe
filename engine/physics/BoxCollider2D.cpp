/*
 * Hit-tests rectangles and picks the topmost one at a point. Enabling or disabling a collider adds
 * it to or takes it off the current world's list, which is the list TopmostAt searches.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // The point is brought into the object's own space, so a rotated or scaled box needs only an
    // upright test; the edges count as inside.
    const Vec3 local = transform.WorldMatrix().Inverse().Apply(Vec3(world));
    return local.x >= offset.x - size.x / 2 && local.x <= offset.x + size.x / 2 && local.y >= offset.y - size.y / 2 &&
           local.y <= offset.y + size.y / 2;
}

namespace {
EnabledList<BoxCollider2D>& EnabledColliders() { return World::Current().Local<EnabledList<BoxCollider2D>>(); }
}  // namespace

void BoxCollider2D::OnEnable() { EnabledColliders().Add(*this); }

void BoxCollider2D::OnDisable() { EnabledColliders().Remove(*this); }

void BoxCollider2D::Reserve(size_t more) { EnabledColliders().Reserve(more); }

BoxCollider2D* BoxCollider2D::TopmostAt(Vec2 world) {
    BoxCollider2D* best = nullptr;
    int bestOrder = 0;
    for (BoxCollider2D* collider : EnabledColliders().Items()) {
        if (!collider->OverlapPoint(world)) continue;
        const auto* renderer = collider->GetComponent<SpriteRenderer>();
        const int order = renderer ? renderer->sortingOrder.Get() : 0;
        // The first hit is taken whatever its order, so a lone −5 still wins; on equal orders the
        // later list entry does.
        if (!best || order >= bestOrder) {
            best = collider;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace engine
