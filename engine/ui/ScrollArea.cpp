/*
 * Holds an offset clamped between zero and the maximum set by the content's layout. Drags and the
 * wheel both change it through ScrollBy, which marks the scene changed only when the offset really
 * moved.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"
#include "engine/ui/UiTree.h"

namespace engine {

ScrollArea::ScrollArea() { raycastTarget = false; }

void ScrollArea::SetMaxOffset(Vec2 max) {
    max_ = {std::max(0.f, max.x), std::max(0.f, max.y)};
    raycastTarget = max_.x > 0 || max_.y > 0;
    // A zero move clamps the old offset again, as the maximum may have shrunk.
    ScrollBy({});
}

void ScrollArea::ScrollBy(Vec2 amount) {
    const Vec2 offset{std::clamp(offset_.x + amount.x, 0.f, max_.x), std::clamp(offset_.y + amount.y, 0.f, max_.y)};
    if (offset == offset_) return;
    offset_ = offset;
    SceneChanges::Mark();  // the layout moves the content by it
}

void ScrollArea::OnDrag(const PointerEventData& data) {
    Rect rect;
    if (!UiTree::ScreenRectOf(gameObject, World::Current().ScreenSize(), rect)) return;
    const Vec2 size = transform.RectSize();
    const float pixelsPerUnit = size.x > 0 && rect.width > 0 ? rect.width / size.x : 1;
    // x is negated because the offset grows leftwards: at 2 pixels per unit, a drag 30 pixels
    // right lowers it by 15.
    ScrollBy({-data.delta.x / pixelsPerUnit, data.delta.y / pixelsPerUnit});
}

void ScrollArea::Update() {
    if (!pointerOver_ || (max_.x <= 0 && max_.y <= 0)) return;
    const float wheel = Input::MouseScrollDelta().y * wheelStep;
    ScrollBy(max_.y > 0 ? Vec2{0, -wheel} : Vec2{-wheel, 0});
}

}  // namespace engine
