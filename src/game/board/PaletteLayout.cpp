#include "game/board/PaletteLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTree.h"
#include "game/board/ColorPalette.h"

namespace {
constexpr float SelectionRing = 7;  // the highlight frame reaches past the button

int CeilDiv(int a, int b) { return (a + b - 1) / std::max(b, 1); }
}  // namespace

int PaletteLayout::ShownButtons() const {
    int shown = 0;
    for (size_t i = 0; i < transform.ChildCount(); ++i) shown += transform.GetChild(i).gameObject.ActiveSelf() ? 1 : 0;
    return std::max(shown, 1);
}

void PaletteLayout::FitSelf(engine::Vec2 parentSize) {
    portrait_ = parentSize.y > parentSize.x;
    const int shown = ShownButtons();
    const float gapAlong = slotStep - buttonSize, gapAcross = columnStep - buttonSize;
    if (portrait_) {
        const int perRow = std::max(1, static_cast<int>((parentSize.x - 2 * margin.x + gapAcross) / columnStep));
        const int usedRows = std::clamp(CeilDiv(shown, perRow), 1, rows);
        transform.anchorMin = {0, 0};
        transform.anchorMax = {1, 0};
        transform.pivot = {0.5f, 0};
        transform.sizeDelta = {0, 2 * margin.y + usedRows * buttonSize + (usedRows - 1) * gapAlong};
    } else {
        const int perColumn = std::max(1, static_cast<int>((parentSize.y - 2 * margin.y + gapAlong) / slotStep));
        const int usedColumns = std::clamp(CeilDiv(shown, perColumn), 1, columns);
        transform.anchorMin = {0, 0};
        transform.anchorMax = {0, 1};
        transform.pivot = {0, 0.5f};
        transform.sizeDelta = {margin.x + usedColumns * buttonSize + (usedColumns - 1) * gapAcross + SelectionRing, 0};
    }
    transform.localPosition = {0, 0, transform.localPosition.z};
}

void PaletteLayout::ArrangeChildren(engine::Vec2 size) {
    auto* palette = GetComponent<ColorPalette>();
    if (!palette) return;
    const int shown = ShownButtons();
    const float gapAlong = slotStep - buttonSize, gapAcross = columnStep - buttonSize;
    int per = 1;
    float content = 0, room = 0;
    if (portrait_) {
        const int perRow = std::max(1, static_cast<int>((size.x - 2 * margin.x + gapAcross) / columnStep));
        per = shown <= rows * perRow ? perRow : CeilDiv(shown, rows);
        content = 2 * margin.x + per * columnStep - gapAcross;
        room = size.x;
    } else {
        const int perColumn = std::max(1, static_cast<int>((size.y - 2 * margin.y + gapAlong) / slotStep));
        per = shown <= columns * perColumn ? perColumn : CeilDiv(shown, columns);
        content = 2 * margin.y + per * slotStep - gapAlong;
        room = size.y;
    }
    maxScroll_ = std::max(0.f, content - room);
    scroll_ = std::clamp(scroll_, 0.f, maxScroll_);
    // Buttons hang from the strip's left middle; slot 0 sits in the upper left corner.
    const float first = size.y / 2 - margin.y - buttonSize / 2;
    const engine::Vec3 start = portrait_ ? engine::Vec3{margin.x + buttonSize / 2 - scroll_, first, 0}
                                         : engine::Vec3{margin.x + buttonSize / 2, first + scroll_, 0};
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

void PaletteLayout::ScrollBy(float amount) { scroll_ = std::clamp(scroll_ + amount, 0.f, maxScroll_); }

void PaletteLayout::Update() {
    if (maxScroll_ <= 0) {
        dragging_ = false;
        return;
    }
    engine::Rect rect;
    const engine::Vec2i screen = engine::World::Current().ScreenSize();
    if (!engine::UiTree::ScreenRectOf(gameObject, screen, rect)) return;
    const engine::Vec2 size = transform.RectSize();
    const float pixelsPerUnit = size.x > 0 ? rect.width / size.x : 1;
    const engine::Vec2 pointer = engine::Input::MousePosition().XY();
    const bool over = rect.Contains(pointer);
    if (engine::Input::GetMouseButtonDown(0)) {
        dragging_ = over;
        lastPointer_ = pointer;
    }
    if (dragging_ && engine::Input::GetMouseButton(0)) {
        const engine::Vec2 moved = pointer - lastPointer_;
        ScrollBy((portrait_ ? -moved.x : moved.y) / pixelsPerUnit);
        lastPointer_ = pointer;
    }
    if (engine::Input::GetMouseButtonUp(0)) dragging_ = false;
    if (over) ScrollBy(-engine::Input::MouseScrollDelta().y * slotStep);
}
