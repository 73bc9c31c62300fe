#pragma once
// Lets content larger than its rectangle be moved along by a drag or the wheel over it. The content's
// layout tells how far it reaches past the rectangle (MaxOffset) and reads the offset back; a
// RectMask beside it clips what is scrolled out.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class ScrollArea : public Behaviour {
public:
    /// Canvas units one notch of the wheel moves the content.
    float wheelStep = 180;

    /// How far the content is moved: x to the left, y upwards (canvas units).
    Vec2 Offset() const { return offset_; }
    Vec2 MaxOffset() const { return max_; }
    /// Set by the content's layout; keeps the offset within it.
    void SetMaxOffset(Vec2 max);
    void ScrollBy(Vec2 amount);

    void Update() override;

private:
    Vec2 offset_, max_;
    bool dragging_ = false;
    Vec2 lastPointer_;
};

}  // namespace engine
