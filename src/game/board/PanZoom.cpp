/*
 * Drives the camera it sits beside, either from the player's input or along the closing glide;
 * isEnding decides which on each frame. ZoomCameraOnSuccessEnding records the start and the goal
 * and sets the flag, MoveToEnding interpolates between them, and at the end the board's
 * GridDisappear is told to start the reveal. Other classes share its public state: they read
 * isEnding to keep off the camera, and the zoom limits can be changed from outside.
 */
#include "game/board/PanZoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/board/GridDisappear.h"
#include "game/board/ImageGridGenerator.h"

PanZoom* PanZoom::OfMainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->GetComponent<PanZoom>() : nullptr;
}

void PanZoom::Update() {
    if (isEnding) {
        MoveToEnding();
    } else {
        HandleInput();
    }
}

void PanZoom::MoveToEnding() {
    auto* camera = GetComponent<engine::Camera>();
    if (camera) camera->orthographicSize = engine::Lerp(initZoom, goalZoom, endingParam);
    transform.localPosition = engine::Vec3::Lerp(initPosition, goalPosition, endingParam);
    endingParam += static_cast<float>(engine::Time::deltaTime());
    if (endingParam < 1) return;
    // Cleared before the reveal starts, so Disappear is called once for each ending and input is
    // handled again from the next frame.
    isEnding = false;
    engine::Log::Info("Hura! Konec levelu");
    engine::GameObject* board = engine::GameObject::Find(ImageGridGenerator::ObjectName);
    if (auto* reveal = board ? board->GetComponent<GridDisappear>() : nullptr) reveal->Disappear();
}

engine::Vec3 PanZoom::PointerWorldPoint() const {
    auto* camera = GetComponent<engine::Camera>();
    return camera ? camera->ScreenToWorldPoint(engine::Input::MousePosition()) : engine::Vec3{};
}

void PanZoom::HandleInput() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        // Kept as a world point for the whole drag: panning moves the camera so that this point
        // stays under the pointer.
        touchStart = PointerWorldPoint();
        isPaning = false;
        // A drag that starts on a control (the palette scrolling, say) leaves the board where it is.
        pressedOnUi_ = IsPointerOverUiElement();
    }
    if (engine::Input::TouchCount() == 2) {
        isPaning = true;
        const engine::Touch& first = engine::Input::GetTouch(0);
        const engine::Touch& second = engine::Input::GetTouch(1);
        // Last frame's finger distance is rebuilt from the deltas, so no state is kept between
        // frames. Scaling by the current size makes the zoom proportional: spreading by 50 pixels
        // at size 5 gives 50 × 0.002 × 5 = 0.5, and the size becomes 4.5.
        const float before = engine::Vec2::Distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
        const float now = engine::Vec2::Distance(first.position, second.position);
        Zoom((now - before) * PinchSpeed * camera->orthographicSize);
    } else if (engine::Input::GetMouseButton(0) && !pressedOnUi_) {
        const engine::Vec3 drag = touchStart - PointerWorldPoint();
        if (isPaning) {
            // The drag is how far the board has slipped from the pointer, less the part travelled
            // before panning began, so the board does not jump when the threshold is passed.
            // Pressed at x = 2, panning begins at 1.4 with an offset of 0.6; at 1.3 the drag is
            // 0.7 and the camera moves by 0.1.
            transform.localPosition = transform.localPosition + drag - panningOffset;
        } else if (drag.XY().Length() > PanThreshold) {
            isPaning = true;
            panningOffset = drag;
        }
    }
    // Runs without wheel movement too, and Zoom(0) still clamps: a size that other code sets
    // outside the limits is pulled back here.
    Zoom(engine::Input::MouseScrollDelta().y * WheelSpeed * camera->orthographicSize);
    if (engine::Input::GetMouseButtonUp(0)) isPaning = false;
}

// The increment is subtracted because a smaller orthographic size shows less of the world, which
// is closer.
void PanZoom::Zoom(float increment) {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = std::min(std::max(camera->orthographicSize - increment, zoomOutMin), zoomOutMax);
}

void PanZoom::ChangeMinAndMaxZoom(int min, int max) {
    zoomOutMin = static_cast<float>(min);
    zoomOutMax = static_cast<float>(max);
}

bool PanZoom::IsPointerOverUiElement() const {
    return engine::World::Current().IsPointerOverUi(engine::Input::MousePosition().XY());
}

void PanZoom::ZoomCameraOnSuccessEnding() {
    endingParam = 0;
    initPosition = transform.localPosition;
    if (auto* camera = GetComponent<engine::Camera>()) initZoom = camera->orthographicSize;
    engine::GameObject* board = engine::GameObject::Find(ImageGridGenerator::ObjectName);
    if (auto* generator = board ? board->GetComponent<ImageGridGenerator>() : nullptr) {
        goalPosition = generator->GetCenteredCameraPositionForCurrentImage(BoardFrame::Moment::Reveal);
        goalZoom = generator->GetCameraFullScreenOrtographicSize(BoardFrame::Moment::Reveal);
    } else {
        // With no generator the goal is the start, so the glide runs its time without moving the
        // camera.
        goalPosition = initPosition;
        goalZoom = initZoom;
    }
    isEnding = true;
}
