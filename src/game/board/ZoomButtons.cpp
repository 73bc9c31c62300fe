/*
 * Turns taps on the view buttons into camera moves, after the button sound. The zoom step is
 * worked out afresh from the camera's size at each tap, while framing the whole board is handed to
 * the grid generator.
 */
#include "game/board/ZoomButtons.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/PanZoom.h"
#include "game/flow/ButtonAudio.h"

namespace {
template <class T>
void ListenToOwnButton(T* component) {
    if (auto* button = component->template GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Listener<>::Of(component, &T::TaskOnClick));
}
}  // namespace

void ZoomButton::Start() { ListenToOwnButton(this); }

void ZoomButton::TaskOnClick() {
    ButtonAudio::Play("button2Audio");
    PanZoom* panZoom = PanZoom::OfMainCamera();
    auto* camera = panZoom ? panZoom->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    // Size 10 gives about 2.51 and a step of 2; size 5 gives about 1.90 and a step of 1.
    zoomJump = std::trunc(std::pow(camera->orthographicSize, 0.4f));
    panZoom->Zoom(type == Zoom::zoomIn ? zoomJump : -zoomJump);
}

void FullScreenButton::Start() { ListenToOwnButton(this); }

void FullScreenButton::TaskOnClick() {
    ButtonAudio::Play("button2Audio");
    if (!imageGenerator) return;
    imageGenerator->CenterCamera();
    imageGenerator->SetCameraToFullScreenImageGrid();
}
