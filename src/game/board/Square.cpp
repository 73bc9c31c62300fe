/*
 * Turns a click on a square into paint or a moment of wrong-colour feedback. The model in `board`
 * decides whether a cell is painted; the sprite, number and shape follow it, and the palette hears
 * of each square that goes through ShowPainted. A bucket click paints its own square as a brush
 * would, then a coroutine spreads the fill wave by wave through the sibling squares. The palette
 * must be initialised, and the pointer off the UI and not panning, before a click counts.
 */
#include "game/board/Square.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/board/ColorPalette.h"
#include "game/board/PanZoom.h"
#include "game/board/ShapeMode.h"

namespace {
// In shape mode the number moves to the upper left and the shape takes the lower right.
constexpr float ShapeScale = 0.44f;
constexpr engine::Vec3 ShapeOffset{0.24f, -0.24f, 0};
constexpr float NumberShareWithShape = 0.62f;
}  // namespace

void Square::OnMouseUpAsButton() {
    PanZoom* panZoom = PanZoom::OfMainCamera();
    if (panZoom && panZoom->IsPointerOverUiElement()) return;
    ColorPalette* palette = colorPalette.Get();
    if (!palette || !palette->isInitialized) return;
    if (IsColored()) return;
    if (panZoom && panZoom->isPaning) return;

    const engine::Color selected = palette->GetSelectedColor();
    // The match is between the colours themselves, not their ids.
    if (selected == expectedColor) {
        ColorSquareToCorrectColor();
        if (palette->selectedTool == ColorPalette::PaintingTool::bucket) {
            // One fill is charged per click, however many squares the waves reach.
            palette->DecreaseBucketCount();
            StartCoroutine(UseBucketOnAllNeighboursOfSameColor());
        }
        return;
    }
    isWronglzColored = true;
    SetSpriteColor(selected);
    // A new wrong click starts its second of feedback afresh.
    StopCoroutine(feedback_);
    feedback_ = StartCoroutine(WrongColoringRoutine());
}

void Square::ColorSquareToCorrectColor() {
    // Paint must succeed first: on a false answer no note sounds, the look stays and the palette
    // is not told.
    if (!board || !board->Paint(cell)) return;
    // The note first, so a flourish for the colour's last square follows it.
    if (ColorPalette* palette = colorPalette.Get()) palette->PlayStroke(expectedColorId);
    ShowPainted();
}

void Square::ShowPainted() {
    ShowPaintedLook();
    if (ColorPalette* palette = colorPalette.Get()) palette->SquarePainted(expectedColorId);
}

void Square::ShowPaintedLook() {
    SetSpriteColor(expectedColor);
    if (number) number->SetActive(false);
    if (shape_) shape_->SetActive(false);
}

void Square::ShowUnpainted() { SetSpriteColor(previewColor); }

void Square::ShowTinted(engine::Color tint, float strength) { SetSpriteColor(engine::Color::Lerp(previewColor, tint, strength)); }

void Square::ShowShape(bool on) {
    if (on && !shape_) {
        engine::GameObject& object = engine::GameObject::Create("Shape", &transform);
        object.transform.localPosition = ShapeOffset;
        object.transform.localScale = {ShapeScale, ShapeScale, 1};
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = ShapeMode::ShapeSprite(expectedColorId);
        sprite.sortingOrder = 1;
        shape_ = &object;
    }
    // A painted square keeps its shape hidden even when the mode is switched on.
    if (shape_) shape_->SetActive(on && !IsColored());
    auto* text = number ? number->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The label's own size is kept before the first change, so repeated calls do not shrink it
    // further: 50 gives 31 each time, not 19.22 on the second call.
    if (numberFontSize_ == 0) numberFontSize_ = text->fontSize;
    text->fontSize = on ? numberFontSize_ * NumberShareWithShape : numberFontSize_;
    text->alignment = on ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleCenter;
}

bool Square::ShapeShown() const { return shape_ && shape_->ActiveSelf(); }

engine::Task Square::UseBucketOnAllNeighboursOfSameColor() {
    if (!board) co_return;
    // The model outlives this task even when the board leaves with its scene mid-fill.
    const std::shared_ptr<BoardModel> model = board;
    BucketFill fill(*model, cell);
    while (!fill.Done()) {
        const std::vector<BoardModel::Cell> wave = fill.NextWave();
        // One note per wave, not per square.
        if (!wave.empty())
            if (ColorPalette* palette = colorPalette.Get()) palette->PlayStroke(expectedColorId);
        for (BoardModel::Cell painted : wave)
            if (Square* square = SquareOf(painted)) square->ShowPainted();
        // No pause follows the last wave, so the task ends with it.
        if (!fill.Done()) co_await engine::WaitForSeconds{FillPauseSeconds};
    }
}

Square* Square::SquareOf(BoardModel::Cell other) const {
    const engine::Transform* parent = transform.Parent();
    // A cell past the last child gives null, which the fill skips.
    if (!parent || other >= parent->ChildCount()) return nullptr;
    return parent->GetChild(other).gameObject.GetComponent<Square>();
}

// isWronglzColored stays true through the pause. A new wrong click stops this task and starts
// another, so the flag falls a full pause after the latest click.
engine::Task Square::WrongColoringRoutine() {
    if (ColorPalette* palette = colorPalette.Get()) palette->PlayErrorSound();
    co_await engine::WaitForSeconds{FeedbackSeconds};
    // A square painted during its feedback keeps its colour.
    if (!IsColored()) ShowUnpainted();
    isWronglzColored = false;
}

void Square::SetSpriteColor(engine::Color color) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->Recolor(color);
}
