#pragma once
// One square of the board: the colour it expects, its number label, and what a click does to it.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class ColorPalette;
namespace engine {
class GameObject;
}

class Square : public engine::Behaviour {
public:
    static constexpr double FeedbackSeconds = 1.0;
    static constexpr double FillPauseSeconds = 0.025;
    /// The fill pauses after every this many squares taken off its queue.
    static constexpr int FillStepSquares = 4;

    bool isColored = false;
    engine::Color expectedColor;
    /// Editor value; hovering has no effect on a square.
    engine::Color hoveringColor;
    /// The number label's object (under the board's number canvas).
    engine::Ref<engine::GameObject> number;
    int expectedColorId = 0;
    engine::Ref<ColorPalette> colorPalette;
    /// Below, above, left, right — the order the fill spreads in.
    std::vector<engine::Ref<Square>> neighbours;
    int columnId = 0;
    /// Index among the generator's children, set when it makes the square (squares are never
    /// reordered), so the fill need not search for it.
    size_t childIndex = 0;
    bool isWronglzColored = false;

    void Start() override;
    void OnMouseUpAsButton() override;

    void ColorSquareToCorrectColor();
    /// Breadth-first over neighbour links, four squares per short pause.
    engine::Task UseBucketOnAllNeighboursOfSameColor(engine::Color goalColor);
    engine::Task WrongColoringRoutine();

private:
    void SetSpriteColor(engine::Color color);
    engine::Coroutine feedback_;
};
