#pragma once
// A part that moves or sizes rectangles while a canvas is laid out, so layout follows the screen's
// shape on the very frame it changes. The canvas tree visits nodes parent first: FitSelf runs on a
// node before its own rectangle is read (it sees the parent's size), ArrangeChildren after (it sees
// its own size, before any child is read). One per object.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class LayoutController : public Behaviour {
public:
    LayoutController();
    ~LayoutController() override;

    virtual void FitSelf(Vec2 /*parentSize*/) {}
    virtual void ArrangeChildren(Vec2 /*size*/) {}
};

}  // namespace engine
