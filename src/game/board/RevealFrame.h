#pragma once
// Keeps the reveal's picture over the board where the camera shows it: scaled to the board's height
// on the screen, the widening mask's fixed left edge on the board's left edge.
#include "engine/ui/LayoutController.h"

class RevealFrame : public engine::LayoutController {
public:
    void FitSelf(engine::Vec2 parentSize) override;
};
