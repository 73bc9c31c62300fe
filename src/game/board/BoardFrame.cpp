/*
 * Works out a camera that shows the whole board beside the controls. FreeArea starts from the full
 * screen and lets CutAway shrink it once per control, then takes off the margin; Frame turns the
 * remaining rectangle into a camera position and size. Frame and CutAway depend on their arguments
 * alone.
 */
#include "game/board/BoardFrame.h"

#include <algorithm>

#include "engine/ui/UiTree.h"

// The four candidates overlap at the corners and the one with the largest area wins. With a 100 by
// 200 area and a 100 by 50 blocker along its bottom, only the part above has a positive size, 100
// by 150. A blocker that covers everything leaves an empty rectangle at the area's corner.
engine::Rect BoardFrame::CutAway(engine::Rect area, engine::Rect blocker) {
    const engine::Rect shared = area.Intersect(blocker);
    if (shared.width <= 0 || shared.height <= 0) return area;
    const engine::Rect sides[] = {
        {area.x, area.y, blocker.x - area.x, area.height},                          // left of it
        {blocker.XMax(), area.y, area.XMax() - blocker.XMax(), area.height},        // right of it
        {area.x, area.y, area.width, blocker.y - area.y},                           // below it
        {area.x, blocker.YMax(), area.width, area.YMax() - blocker.YMax()},         // above it
    };
    engine::Rect best{area.x, area.y, 0, 0};
    for (const engine::Rect& side : sides)
        if (side.width > 0 && side.height > 0 && side.width * side.height > best.width * best.height) best = side;
    return best;
}

engine::Rect BoardFrame::FreeArea(Moment moment, engine::Vec2i screen) const {
    engine::Rect free{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    const auto& controls = moment == Moment::Painting ? paintingControls : revealControls;
    for (const auto& control : controls) {
        const engine::GameObject* object = control.Get();
        if (!object || (moment == Moment::Painting && !object->ActiveInHierarchy())) continue;
        engine::Rect rect;
        if (engine::UiTree::ScreenRectOf(*object, screen, rect)) free = CutAway(free, rect);
    }
    free.x += margin;
    free.y += margin;
    // Never below one pixel, so Frame still gets a positive size when controls and margins use up
    // the screen.
    free.width = std::max(1.f, free.width - 2 * margin);
    free.height = std::max(1.f, free.height - 2 * margin);
    return free;
}

BoardFraming BoardFrame::Frame(engine::Rect free, engine::Vec2i screen, engine::Vec2 boardSize, float cell, float cameraZ) {
    // The board's outer edges are half a square beyond the outer squares' centres.
    const engine::Vec2 extent{boardSize.x * cell, boardSize.y * cell};
    // The tighter direction decides: 10 by 10 units in 800 by 600 free pixels gives 60 pixels per
    // unit.
    const float pixels = std::min(free.width / std::max(extent.x, 1e-3f), free.height / std::max(extent.y, 1e-3f));
    const float unitsPerPixel = 1 / std::max(pixels, 1e-6f);
    // As near the screen's middle as the free area lets it be.
    const engine::Vec2 half{extent.x * pixels / 2, extent.y * pixels / 2};
    const engine::Vec2 middle{screen.x / 2.f, screen.y / 2.f};
    // In the tighter direction the board fills the free area, so rounding can put low just above
    // high, which std::clamp does not allow; the midpoint serves then.
    const auto Clamp = [](float v, float low, float high) { return low > high ? (low + high) / 2 : std::clamp(v, low, high); };
    const engine::Vec2 onScreen{Clamp(middle.x, free.x + half.x, free.XMax() - half.x),
                                Clamp(middle.y, free.y + half.y, free.YMax() - half.y)};
    const engine::Vec2 boardCentre{(boardSize.x - 1) * cell / 2, (boardSize.y - 1) * cell / 2};
    BoardFraming framing;
    framing.orthographicSize = screen.y * unitsPerPixel / 2;
    // The camera moves opposite to the board's shift on screen: at 60 pixels per unit, a board
    // wanted 60 pixels right of the middle needs the camera one unit to the left.
    framing.cameraPosition = {boardCentre.x - (onScreen.x - middle.x) * unitsPerPixel,
                              boardCentre.y - (onScreen.y - middle.y) * unitsPerPixel, cameraZ};
    return framing;
}
