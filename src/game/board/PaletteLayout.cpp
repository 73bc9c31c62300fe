/*
 * Sizes the strip of colour buttons and works out the grid they stand in. FitSelf picks the
 * orientation from the parent's shape and gives the strip as many lines as its active buttons
 * need, within the limit; ArrangeChildren then sets the scroll range and hands start, steps and
 * line length to ColorPalette, which places the buttons. FitSelf must run first, because portrait_
 * is set only there.
 */
#include "game/board/PaletteLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollArea.h"
#include "game/board/ColorPalette.h"

namespace {
constexpr float SelectionRing = 7;  // the highlight frame reaches past the button

// Rounds up: 7 buttons at 3 to a line take (7 + 3 - 1) / 3 = 3 lines. The max keeps a zero out of
// the division.
int CeilDiv(int a, int b) { return (a + b - 1) / std::max(b, 1); }
}  // namespace

int PaletteLayout::PerLine(engine::Vec2 size) const {
    const float length = portrait_ ? size.x - 2 * margin->x : size.y - 2 * margin->y;
    const float step = portrait_ ? columnStep : slotStep;
    // The last button needs no gap after it, so one gap is added before dividing. A column 960
    // high has 906 inside its margins, and (906 + 14) / 184 is exactly 5, where 906 / 184 would
    // lose the fifth button. A strip too short for one button still counts one.
    return std::max(1, static_cast<int>((length + (step - buttonSize)) / step));
}

int PaletteLayout::ShownButtons() const {
    int shown = 0;
    for (size_t i = 0; i < transform.ChildCount(); ++i) shown += transform.GetChild(i).gameObject.ActiveSelf() ? 1 : 0;
    // At least one, so a strip with no active button keeps the size of a single line.
    return std::max(shown, 1);
}

void PaletteLayout::FitSelf(engine::Vec2 parentSize) {
    portrait_ = parentSize.y > parentSize.x;
    const int shown = ShownButtons(), per = PerLine(parentSize);
    const float gapAlong = slotStep - buttonSize, gapAcross = columnStep - buttonSize;
    if (portrait_) {
        const int usedRows = std::clamp(CeilDiv(shown, per), 1, rows.Get());
        transform.anchorMin = {0, 0};
        transform.anchorMax = {1, 0};
        transform.pivot = {0.5f, 0};
        // Rows are slotStep apart, so the gap between them is gapAlong: two rows take 2 × 27 + 2 ×
        // 170 + 14 = 408. The zero width adds nothing to the anchors, which span the parent.
        transform.sizeDelta = {0, 2 * margin->y + usedRows * buttonSize + (usedRows - 1) * gapAlong};
    } else {
        const int usedColumns = std::clamp(CeilDiv(shown, per), 1, columns.Get());
        transform.anchorMin = {0, 0};
        transform.anchorMax = {0, 1};
        transform.pivot = {0, 0.5f};
        // There is a margin on the left only; the right has just the room of the selection ring.
        // Two columns take 40 + 2 × 170 + 24 + 7 = 411.
        transform.sizeDelta = {margin->x + usedColumns * buttonSize + (usedColumns - 1) * gapAcross + SelectionRing, 0};
    }
    transform.localPosition = {0, 0, transform.localPosition->z};
}

void PaletteLayout::ArrangeChildren(engine::Vec2 size) {
    auto* palette = GetComponent<ColorPalette>();
    if (!palette) return;
    const int shown = ShownButtons(), fits = PerLine(size);
    const float gapAlong = slotStep - buttonSize, gapAcross = columnStep - buttonSize;
    int per = 1;
    float content = 0, room = 0;
    if (portrait_) {
        // When the lines can hold all the buttons, each takes what fits. Otherwise the buttons are
        // shared out and the lines run past the strip: 13 buttons in two rows that fit 5 become 7
        // to a row, and the rest is reached by scrolling.
        per = shown <= rows * fits ? fits : CeilDiv(shown, rows);
        content = 2 * margin->x + per * columnStep - gapAcross;
        room = size.x;
    } else {
        per = shown <= columns * fits ? fits : CeilDiv(shown, columns);
        content = 2 * margin->y + per * slotStep - gapAlong;
        room = size.y;
    }
    auto* scrolling = GetComponent<engine::ScrollArea>();
    float scroll = 0;
    if (scrolling) {
        scrolling->SetMaxOffset(portrait_ ? engine::Vec2{content - room, 0} : engine::Vec2{0, content - room});
        scroll = portrait_ ? scrolling->Offset().x : scrolling->Offset().y;
    }
    // Buttons hang from the strip's left middle; slot 0 sits in the upper left corner.
    const float first = size.y / 2 - margin->y - buttonSize / 2;
    const engine::Vec3 start = portrait_ ? engine::Vec3{margin->x + buttonSize / 2 - scroll, first, 0}
                                         : engine::Vec3{margin->x + buttonSize / 2, first + scroll, 0};
    // The scroll offset is part of start, so scrolling moves the slots too, while a layout pass
    // with nothing new leaves them alone. The vertical step is negative because slots run
    // downwards and y points up.
    const bool changed = palette->fillRows != portrait_ || palette->slotsPerColumn != per ||
                         palette->initialColorSelectorPosition != start ||
                         palette->XTranslationBetweenColumns != columnStep ||
                         palette->YTranslationBetweenColorSelectors != -slotStep;
    if (!changed) return;
    palette->fillRows = portrait_;
    palette->slotsPerColumn = per;
    palette->initialColorSelectorPosition = start;
    palette->XTranslationBetweenColumns = columnStep;
    palette->YTranslationBetweenColorSelectors = -slotStep;
    palette->PlaceSlots();
}
