#pragma once
// Flows its active children into rows of equal cells, as many columns as give the cells the most
// room, centred in its rectangle. Cells shrink (never grow past maxScale) when the space is short:
// the gaps give way first, down to minSpacing, then the children are scaled. Children keep their
// own size; each child's pivot sits at its cell's centre. With fitHeight the group's height follows
// its rows. Where even the best fit would scale the cells below minScale, the rows run on below
// the rectangle instead, from its top, moved by a ScrollArea on the parent.
#include "engine/core/Tracked.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class FlowGroup : public LayoutController {
public:
    /// Zero: as big as the largest child (placed first, where its placement follows the shape).
    Tracked<Vec2> cellSize = Vec2{100, 100};
    Tracked<Vec2> spacing = Vec2{0, 0};     // the gaps at full scale
    Tracked<Vec2> minSpacing = Vec2{0, 0};  // the gaps when space is short
    Tracked<float> maxScale = 1;
    Tracked<float> minScale = 0;
    /// Columns tried: at most this many (0: as many as there are children).
    Tracked<int> maxColumns = 0;
    /// The height follows the rows at the chosen scale instead of bounding them.
    Tracked<bool> fitHeight = false;
    /// Where the rows sit in spare room: 0 at the left or bottom, 1 at the right or top.
    Tracked<Vec2> alignment = Vec2{0.5f, 0.5f};

    void ArrangeChildren(Vec2 size) override;

    /// The columns and cell scale chosen at the last arrangement.
    int Columns() const { return columns_; }
    float Scale() const { return scale_; }
    bool Overflows() const { return overflow_; }

private:
    enum class Fill { Bounded, FollowHeight, Overflow };
    void ChooseColumns(Vec2 size, Vec2 cell, int count, Fill fill);

    int columns_ = 0;
    float scale_ = 1;
    bool overflow_ = false;
    float grownBy_ = 0;    // height added past the parent's while overflowing
    float shiftedBy_ = 0;  // and the move that keeps its top on the parent's, scrolled
};

}  // namespace engine
