#pragma once
// Keeps the reveal's picture over the board where the camera shows it: scaled to the board's height
// on the screen, the widening mask's fixed left edge on the board's left edge.
#include "engine/core/Ref.h"
#include "engine/ui/LayoutController.h"

class ImageGridGenerator;

class RevealFrame : public engine::LayoutController {
public:
    void FitSelf(engine::Vec2 parentSize) override;

private:
    engine::Ref<ImageGridGenerator> board_;  // found once, not searched for every frame
};
