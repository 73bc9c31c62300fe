#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Vec3 local = transform.WorldMatrix().Inverse().Apply(Vec3(world));
    return local.x >= offset.x - size.x / 2 && local.x <= offset.x + size.x / 2 && local.y >= offset.y - size.y / 2 &&
           local.y <= offset.y + size.y / 2;
}

namespace {
std::vector<BoxCollider2D*>& EnabledColliders() {
    static std::vector<BoxCollider2D*> colliders;
    return colliders;
}
}  // namespace

void BoxCollider2D::OnEnable() { EnabledColliders().push_back(this); }

void BoxCollider2D::OnDisable() {
    // Teardown goes last child first, so the search from the back is short.
    auto& colliders = EnabledColliders();
    auto it = std::find(colliders.rbegin(), colliders.rend(), this);
    if (it != colliders.rend()) colliders.erase(std::next(it).base());
}

BoxCollider2D* BoxCollider2D::TopmostAt(Vec2 world) {
    BoxCollider2D* best = nullptr;
    int bestOrder = 0;
    for (BoxCollider2D* collider : EnabledColliders()) {
        if (!collider->OverlapPoint(world)) continue;
        const auto* renderer = collider->GetComponent<SpriteRenderer>();
        const int order = renderer ? renderer->sortingOrder : 0;
        if (!best || order >= bestOrder) {
            best = collider;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace engine
