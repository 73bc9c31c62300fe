/*
 * Keeps its object lined up with the board's squares as the camera shows them, by converting their
 * screen rectangle to canvas units whenever it is fitted. The generator is looked up by name and
 * the reference kept; until there is an image, a camera and a screen with some width, the
 * transform stays as it was.
 */
#include "game/board/RevealFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/board/GridDisappear.h"
#include "game/board/ImageGridGenerator.h"

void RevealFrame::FitSelf(engine::Vec2 parentSize) {
    if (!board_) {
        engine::GameObject* object = engine::GameObject::Find(ImageGridGenerator::ObjectName);
        if (object) board_ = object->GetComponent<ImageGridGenerator>();
    }
    ImageGridGenerator* board = board_.Get();
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vec2i screen = engine::World::Current().ScreenSize();
    if (!board || board->imageHeight <= 0 || !camera || parentSize.x <= 0 || screen.x <= 0) return;
    const engine::Rect squares = board->OnScreen(*camera);
    // Screen pixels to the canvas's units, from its middle.
    const float unitsPerPixel = parentSize.x / static_cast<float>(screen.x);
    // On a screen 1920 pixels wide with a canvas of 960 units, a board starting at pixel 480 has
    // its left edge at (480 - 960) × 0.5 = -240.
    const float left = (squares.x - screen.x / 2.f) * unitsPerPixel;
    const float middleY = (squares.y + squares.height / 2 - screen.y / 2.f) * unitsPerPixel;
    const float scale = squares.height * unitsPerPixel / GridDisappear::IllustrationWidth;
    transform.anchorMin = transform.anchorMax = {0.5f, 0.5f};
    transform.localScale = {scale, scale, 1};
    // Subtracting the scaled IllustrationLeft makes that point of the object, and not its origin,
    // land on the board's left edge.
    transform.localPosition = {left - GridDisappear::IllustrationLeft * scale, middleY, transform.localPosition->z};
}
