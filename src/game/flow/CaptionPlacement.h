#pragma once
// Where the tutorial caption sits on a screen wider than tall: in the top band between the palette
// and the tools, at its design's width where the band allows and as near the middle of the screen
// as it can stay, so a narrow screen gives it all the room the palette leaves, not the same room
// on both sides. On a screen taller than wide it takes its portrait placement.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Tracked.h"
#include "engine/ui/OrientedPlacement.h"

class CaptionPlacement : public engine::OrientedPlacement {
public:
    /// The palette beside the board, laid out before the caption; its width is kept free on the left.
    engine::Ref<engine::GameObject> palette;
    /// Kept free on the right, for the tools and the corner buttons.
    engine::Tracked<float> rightRoom = 436;
    /// Between the palette and the caption.
    engine::Tracked<float> gap = 30;
    /// From the top edge to the caption's middle.
    engine::Tracked<float> middleFromTop = 150;
    /// The design's size: the caption is never wider.
    engine::Tracked<engine::Vec2> size = engine::Vec2{1000, 240};

    void FitSelf(engine::Vec2 parentSize) override;
};
