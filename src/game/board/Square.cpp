#include "game/board/Square.h"

#include <deque>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/ColorPalette.h"
#include "game/board/PanZoom.h"

void Square::Start() {
    if (engine::GameObject* object = engine::GameObject::Find(ColorPalette::ObjectName))
        colorPalette = object->GetComponent<ColorPalette>();
}

void Square::OnMouseUpAsButton() {
    PanZoom* panZoom = PanZoom::OfMainCamera();
    if (panZoom && panZoom->IsPointerOverUiElement()) return;
    ColorPalette* palette = colorPalette.Get();
    if (!palette || !palette->isInitialized) return;
    if (isColored) return;
    if (panZoom && panZoom->isPaning) return;

    const engine::Color selected = palette->GetSelectedColor();
    if (selected == expectedColor) {
        ColorSquareToCorrectColor();
        if (palette->selectedTool == ColorPalette::PaintingTool::bucket) {
            palette->DecreaseBucketCount();
            StartCoroutine(UseBucketOnAllNeighboursOfSameColor(selected));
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
    SetSpriteColor(expectedColor);
    if (ColorPalette* palette = colorPalette.Get()) palette->IncreaseRestOfSquaresBy(expectedColorId, -1);
    isColored = true;
    if (number) number->SetActive(false);
}

engine::Task Square::UseBucketOnAllNeighboursOfSameColor(engine::Color goalColor) {
    std::deque<engine::Ref<Square>> neighbourSquares{engine::Ref<Square>(this)};
    std::unordered_set<size_t> visitedSquareIndexes;
    int counter = 0;
    int waveCounter = FillStepSquares;
    while (!neighbourSquares.empty()) {
        Square* square = neighbourSquares.front().Get();
        neighbourSquares.pop_front();
        if (square && square->expectedColor == goalColor) {
            if (!square->isColored) square->ColorSquareToCorrectColor();
            for (const engine::Ref<Square>& neighbour : square->neighbours) {
                if (!neighbour) continue;
                if (visitedSquareIndexes.insert(neighbour->childIndex).second)
                    neighbourSquares.push_back(neighbour);
            }
        }
        ++counter;
        if (counter % waveCounter == 0) {
            co_await engine::WaitForSeconds{FillPauseSeconds};
            waveCounter += FillStepSquares;
        }
    }
}

engine::Task Square::WrongColoringRoutine() {
    if (ColorPalette* palette = colorPalette.Get()) palette->PlayErrorSound();
    co_await engine::WaitForSeconds{FeedbackSeconds};
    // A square painted during its feedback keeps its colour.
    if (!isColored) SetSpriteColor(engine::Color::White());
    isWronglzColored = false;
}

void Square::SetSpriteColor(engine::Color color) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}
