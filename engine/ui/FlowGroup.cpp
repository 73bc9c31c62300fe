/*
 * Places the active children as scaled cells in aligned rows. ArrangeChildren settles one cell
 * size, has ChooseColumns try column counts and leave the winner in columns_ and scale_, then
 * derives the gaps and writes each child's anchors, scale and position. The group's own height and
 * position can change as well; grownBy_ and shiftedBy_ remember that part, so the next pass can
 * take it back out.
 */
#include "engine/ui/FlowGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollArea.h"

namespace engine {

namespace {

// The largest scale at which `count` cells fit in `room` with the gaps at their smallest; gaps
// scale with the cells.
float AxisScale(float room, int count, float cell, float minGap) {
    // No cells put no limit on the scale, so maxScale decides. Otherwise three cells of 100 with
    // gaps of 10 in a room of 350 give 350 / 320, about 1.09.
    if (count <= 0 || cell <= 0) return 1e9f;
    return room / (count * cell + static_cast<float>(count - 1) * minGap);
}

// The gap that spreads `count` cells of the given scale over at most `room`, between the bounds.
float AxisGap(float room, int count, float cell, float scale, float gap, float minGap) {
    if (count <= 1) return 0;
    // Three cells of 100 at scale 1 in 350 leave 25 for each gap. std::clamp needs its bounds in
    // order, so minSpacing must not exceed spacing.
    const float spare = (room - count * cell * scale) / static_cast<float>(count - 1);
    return std::clamp(spare, minGap * scale, gap * scale);
}

}  // namespace

// Tries each column count and keeps the best. Bounded, with maxScale 1, six cells of 100 without
// gaps in 300 by 200 reach 0.33, 0.67 and 1 at one, two and three columns, then 0.75 at four, so
// three win.
void FlowGroup::ChooseColumns(Vec2 size, Vec2 cell, int count, Fill fill) {
    const int most = maxColumns > 0 ? std::min(maxColumns.Get(), count) : count;
    columns_ = 1;
    // Below zero, so that the first candidate is taken; Overflow also reads it as nothing chosen
    // yet.
    scale_ = -1;
    for (int columns = 1; columns <= most; ++columns) {
        const int rows = (count + columns - 1) / columns;
        float scale = std::min(maxScale.Get(), AxisScale(size.x, columns, cell.x, minSpacing->x));
        if (fill == Fill::Bounded) scale = std::min(scale, AxisScale(size.y, rows, cell.y, minSpacing->y));
        bool better = false;
        switch (fill) {
            case Fill::Bounded: better = scale > scale_ + 1e-4f; break;       // ties keep the fewer columns
            case Fill::FollowHeight: better = scale >= scale_ - 1e-4f; break;  // ties keep the fewer rows
            case Fill::Overflow: better = scale_ < 0 || scale >= minScale; break;  // the most columns still big enough
        }
        if (better) {
            scale_ = scale;
            columns_ = columns;
        }
    }
}

void FlowGroup::ArrangeChildren(Vec2 size) {
    std::vector<Transform*> cells;
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (Transform& child = transform.GetChild(i); child.gameObject.ActiveSelf()) cells.push_back(&child);
    const int count = static_cast<int>(cells.size());
    if (count == 0) return;
    Vec2 cellSize = this->cellSize;
    if (cellSize.x <= 0 || cellSize.y <= 0) {
        cellSize = {};
        for (Transform* child : cells) {
            if (auto* placed = child->gameObject.GetComponent<LayoutController>()) placed->FitSelf(size);
            cellSize = {std::max(cellSize.x, child->sizeDelta->x), std::max(cellSize.y, child->sizeDelta->y)};
        }
        if (cellSize.x <= 0 || cellSize.y <= 0) return;
    }
    // Back to the parent's rectangle before measuring it.
    const float parentHeight = size.y - grownBy_;
    // The incoming size still holds the last pass's growth; left in, the room would look taller
    // than it is and the overflow could cancel itself.
    size.y = parentHeight;
    ChooseColumns(size, cellSize, count, fitHeight ? Fill::FollowHeight : Fill::Bounded);
    overflow_ = !fitHeight && minScale > 0 && scale_ < minScale;
    if (overflow_) ChooseColumns(size, cellSize, count, Fill::Overflow);
    scale_ = std::max(scale_, 0.01f);
    const int rows = (count + columns_ - 1) / columns_;
    const Vec2 cell = cellSize * scale_;
    const float gapX = AxisGap(size.x, columns_, cellSize.x, scale_, spacing->x, minSpacing->x);
    const bool grows = fitHeight || overflow_;
    const float gapY = grows ? spacing->y * scale_ : AxisGap(size.y, rows, cellSize.y, scale_, spacing->y, minSpacing->y);
    const float height = rows * cell.y + (rows - 1) * gapY;
    if (fitHeight) transform.sizeDelta.Set(&Vec2::y, height);
    // Overflowing rows hang from the parent's top edge, moved up by its scrolling.
    const float grow = overflow_ ? std::max(0.f, height - parentHeight) : 0;
    float scrolled = 0;
    if (auto* scroll = transform.Parent() ? transform.Parent()->gameObject.GetComponent<ScrollArea>() : nullptr) {
        scroll->SetMaxOffset({0, grow});
        scrolled = scroll->Offset().y;
    }
    // Only the difference from the last pass is applied: growth going from 50 to 80 adds 30.
    transform.sizeDelta.Set(&Vec2::y, transform.sizeDelta->y + (grow - grownBy_));
    transform.localPosition.Set(&Vec3::y, transform.localPosition->y + ((scrolled - grow / 2) - shiftedBy_));
    grownBy_ = grow;
    shiftedBy_ = scrolled - grow / 2;
    const float shiftY = grows ? 0 : std::max(0.f, size.y - height) * (alignment->y - 0.5f);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns_;
        const int inRow = std::min(columns_, count - row * columns_);  // the last row is centred too
        const float width = inRow * cell.x + (inRow - 1) * gapX;
        Transform& t = *cells[i];
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        t.localScale = {scale_, scale_, 1};
        const float shiftX = std::max(0.f, size.x - width) * (alignment->x - 0.5f);
        // Offsets run from the group's centre. Three columns of 100 with gaps of 10 are 320 wide,
        // so with no shift the cells sit at -110, 0 and 110; y points up, so later rows subtract.
        t.localPosition = {shiftX - width / 2 + cell.x / 2 + (i % columns_) * (cell.x + gapX),
                           shiftY + height / 2 - cell.y / 2 - row * (cell.y + gapY), t.localPosition->z};
    }
}

}  // namespace engine
