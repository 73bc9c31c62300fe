#pragma once
// Where the board is framed whole: the largest part of the screen that the painting controls leave
// free, the board as big as fits there and as near the middle of the screen as it can stay. While
// painting, the palette, the tools, the corner buttons and a showing tutorial caption keep their
// room; for the reveal, the success card and the corner buttons.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

struct BoardFraming {
    engine::Vec3 cameraPosition;
    float orthographicSize = 1;
};

class BoardFrame : public engine::Behaviour {
public:
    enum class Moment { Painting, Reveal };

    std::vector<engine::Ref<engine::GameObject>> paintingControls;  // counted while active
    std::vector<engine::Ref<engine::GameObject>> revealControls;    // counted even while hidden
    /// Screen pixels kept clear around the board.
    float margin = 0;

    /// The free part of the screen (pixels, y up).
    engine::Rect FreeArea(Moment moment, engine::Vec2i screen) const;

    /// The camera that shows a board of the given size (world units, lower-left square centred at
    /// the origin, squares `cell` apart) whole in the free area.
    static BoardFraming Frame(engine::Rect free, engine::Vec2i screen, engine::Vec2 boardSize, float cell, float cameraZ);
    /// The part of `area` left when `blocker` is cut away on the side that keeps the most room.
    static engine::Rect CutAway(engine::Rect area, engine::Rect blocker);
};
