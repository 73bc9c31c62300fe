#pragma once
// Lays the colour buttons out by the screen's shape: beside the board in two columns from the top
// where the screen is wider than tall, in rows along the bottom where it is taller than wide. When
// more colours are left than the strip holds, its buttons scroll (a ScrollArea beside it moves
// them along, a RectMask clips them at the strip's edges).
#include "engine/core/Tracked.h"
#include "engine/ui/LayoutController.h"

class ColorPalette;

class PaletteLayout : public engine::LayoutController {
public:
    engine::Tracked<float> buttonSize = 170;
    engine::Tracked<float> slotStep = 184;    // from one button to the next in a column
    engine::Tracked<float> columnStep = 194;  // from one column (or one button along a row) to the next
    engine::Tracked<engine::Vec2> margin = engine::Vec2{40, 27};
    engine::Tracked<int> columns = 2;  // beside the board
    engine::Tracked<int> rows = 2;     // along the bottom

    void FitSelf(engine::Vec2 parentSize) override;
    void ArrangeChildren(engine::Vec2 size) override;

    bool Portrait() const { return portrait_; }

private:
    /// How many buttons fit along the strip (a row below the board, a column beside it).
    int PerLine(engine::Vec2 size) const;
    int ShownButtons() const;

    bool portrait_ = false;
};
