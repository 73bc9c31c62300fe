#include "game/flow/CaptionPlacement.h"

#include <algorithm>

void CaptionPlacement::FitSelf(engine::Vec2 parentSize) {
    // Beside the board the palette is anchored to the left edge, so its width is its sizeDelta.x.
    const engine::GameObject* strip = palette.Get();
    const float left = (strip ? strip->transform.sizeDelta->x : 0) + gap, right = parentSize.x - rightRoom;
    const float width = std::clamp(right - left, 1.f, size->x);
    const float low = left + width / 2, high = right - width / 2;
    const float centre = low > high ? (low + high) / 2 : std::clamp(parentSize.x / 2, low, high);
    landscape = {{0, 1}, {0, 1}, {0.5f, 0.5f}, {centre, -middleFromTop}, {width, size->y}};
    OrientedPlacement::FitSelf(parentSize);
}
