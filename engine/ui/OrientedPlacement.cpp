/*
 * Writes the design that suits the parent's shape over the rectangle's anchors, pivot, position
 * and size.
 */
#include "engine/ui/OrientedPlacement.h"

#include "engine/core/GameObject.h"

namespace engine {

void OrientedPlacement::FitSelf(Vec2 parentSize) {
    const Placement& p = parentSize.y > parentSize.x ? portrait : landscape;
    transform.anchorMin = p.anchorMin;
    transform.anchorMax = p.anchorMax;
    transform.pivot = p.pivot;
    // Keeps z, which a placement does not hold.
    transform.localPosition = {p.position.x, p.position.y, transform.localPosition->z};
    transform.sizeDelta = p.size;
}

}  // namespace engine
