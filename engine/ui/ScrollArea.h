#pragma once
// Lets content larger than its rectangle be moved along by a drag or the wheel over it. The content's
// layout tells how far it reaches past the rectangle (MaxOffset) and reads the offset back; a
// RectMask beside it clips what is scrolled out. While there is something to scroll the whole
// rectangle takes the pointer (it draws nothing), so a drag begun between the items moves them too;
// drags and the pointer come through the event system, so whatever lies over the area keeps its own.
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class ScrollArea : public Graphic, public IDragHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    ScrollArea();

    /// Canvas units one notch of the wheel moves the content.
    float wheelStep = 180;

    /// How far the content is moved: x to the left, y upwards (canvas units).
    Vec2 Offset() const { return offset_; }
    Vec2 MaxOffset() const { return max_; }
    /// Set by the content's layout; keeps the offset within it.
    void SetMaxOffset(Vec2 max);
    void ScrollBy(Vec2 amount);

    void OnDrag(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData&) override { pointerOver_ = true; }
    void OnPointerExit(const PointerEventData&) override { pointerOver_ = false; }
    void OnDisable() override { pointerOver_ = false; }
    /// The wheel, while the pointer is over the area or its content.
    void Update() override;
    void Draw(const UiDrawContext&) override {}

private:
    Vec2 offset_, max_;
    bool pointerOver_ = false;
};

}  // namespace engine
