#pragma once
// One square of the board as the player sees it: its sprite, its number label, and what a click
// does to it. What it expects and whether it is painted live in the board's model.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/board/BoardModel.h"

class ColorPalette;
namespace engine {
class GameObject;
}

class Square final : public engine::Behaviour {
public:
    static constexpr double FeedbackSeconds = 1.0;
    static constexpr double FillPauseSeconds = 0.025;

    engine::Color expectedColor;
    /// Editor value; hovering has no effect on a square.
    engine::Color hoveringColor;
    /// The number label's object (under the board's number canvas).
    engine::Ref<engine::GameObject> number;
    int expectedColorId = 0;
    /// What the square shows while unpainted (a pale grey of its colour's lightness).
    engine::Color previewColor = engine::Color::White();
    /// Handed over by the grid generator.
    engine::Ref<ColorPalette> colorPalette;
    std::shared_ptr<BoardModel> board;
    /// This square in the model; also its index among the generator's children.
    BoardModel::Cell cell = 0;
    int columnId = 0;
    bool isWronglzColored = false;

    void OnMouseUpAsButton() override;

    bool IsColored() const { return board && board->IsPainted(cell); }
    void ColorSquareToCorrectColor();
    /// Breadth-first over the model's links from this square, one wave per short pause.
    engine::Task UseBucketOnAllNeighboursOfSameColor();
    engine::Task WrongColoringRoutine();

    void ShowUnpainted();
    /// Shows the square painted without telling anyone (a half-painted level opened again).
    void ShowPaintedLook();
    /// The preview mixed with a tint: `strength` 0 is the preview, 1 the tint.
    void ShowTinted(engine::Color tint, float strength);
    /// The colour's shape beside the number (made the first time it is asked for).
    void ShowShape(bool on);
    bool ShapeShown() const;

private:
    /// Shows the square painted and tells the palette.
    void ShowPainted();
    /// The square of another cell of the same board (a sibling under the generator).
    Square* SquareOf(BoardModel::Cell other) const;
    void SetSpriteColor(engine::Color color);
    engine::Coroutine feedback_;
    engine::Ref<engine::GameObject> shape_;
    float numberFontSize_ = 0;
};
