#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/ui/UiTree.h"

namespace engine {

void ScrollArea::SetMaxOffset(Vec2 max) {
    max_ = {std::max(0.f, max.x), std::max(0.f, max.y)};
    ScrollBy({});
}

void ScrollArea::ScrollBy(Vec2 amount) {
    offset_ = {std::clamp(offset_.x + amount.x, 0.f, max_.x), std::clamp(offset_.y + amount.y, 0.f, max_.y)};
}

void ScrollArea::Update() {
    if (max_.x <= 0 && max_.y <= 0) {
        dragging_ = false;
        return;
    }
    Rect rect;
    if (!UiTree::ScreenRectOf(gameObject, World::Current().ScreenSize(), rect)) return;
    const Vec2 size = transform.RectSize();
    const float pixelsPerUnit = size.x > 0 ? rect.width / size.x : 1;
    const Vec2 pointer = Input::MousePosition().XY();
    const bool over = rect.Contains(pointer);
    if (Input::GetMouseButtonDown(0)) {
        dragging_ = over;
        lastPointer_ = pointer;
    }
    if (dragging_ && Input::GetMouseButton(0)) {
        const Vec2 moved = pointer - lastPointer_;
        ScrollBy({-moved.x / pixelsPerUnit, moved.y / pixelsPerUnit});
        lastPointer_ = pointer;
    }
    if (Input::GetMouseButtonUp(0)) dragging_ = false;
    if (over) {
        const float wheel = Input::MouseScrollDelta().y * wheelStep;
        ScrollBy(max_.y > 0 ? Vec2{0, -wheel} : Vec2{-wheel, 0});
    }
}

}  // namespace engine
