/*
 * Picks the unpainted square of the selected colour nearest to the camera and runs two separate
 * animations for it, a camera glide and a pulse in scale. Find prepares both and sets their clocks
 * to 0; Update advances each one whose clock is not negative, and -1 means idle. The level's
 * ending moves the same camera and has precedence: Find refuses while it runs and Glide gives up.
 * CanHelp is asked again on every frame, so the magnifier follows the selected colour and its
 * count.
 */
#include "game/board/RestFinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/board/ColorPalette.h"
#include "game/board/PanZoom.h"
#include "game/board/Square.h"
#include "game/flow/ButtonAudio.h"

void RestFinder::Start() {
    if (auto* clickable = button ? button->GetComponent<engine::Button>() : nullptr)
        clickable->onClick.AddListener(engine::Listener<>::Of(this, &RestFinder::OnMagnifier));
}

void RestFinder::OnMagnifier() {
    ButtonAudio::Play("button2Audio");
    Find();
}

bool RestFinder::CanHelp() const {
    const ColorPalette* colours = palette.Get();
    if (!colours || !colours->isInitialized) return false;
    const int rest = colours->board->Rest(colours->selectedColorId);
    return rest > 0 && rest <= MostSquaresLeft;
}

// The formula below solved for size. With cells of 1 unit, 1080 pixels of height and 4 pixels to
// the millimetre it gives 1080 / (2 × 20 × 4) = 6.75, where a square is 80 pixels, or 20 mm, wide.
float RestFinder::SizeForFingertip(float cellSize, int screenHeight, float pixelsPerMillimetre) {
    // A square spans cellSize × screenHeight / (2 × size) pixels.
    return cellSize * static_cast<float>(screenHeight) / (2 * SquareMillimetres * pixelsPerMillimetre);
}

bool RestFinder::Find() {
    engine::Camera* camera = engine::Camera::Main();
    PanZoom* panZoom = PanZoom::OfMainCamera();
    if (!CanHelp() || !camera || !board || (panZoom && panZoom->isEnding)) return false;
    const engine::Vec3 eye = camera->transform.Position();
    Square* nearest = nullptr;
    float best = 0;
    for (BoardModel::Cell cell : palette->board->Unpainted(palette->selectedColorId)) {
        // Cells and children share their index; a cell whose square has not been created yet is
        // passed over.
        if (cell >= board->transform.ChildCount()) continue;
        auto* square = board->transform.GetChild(cell).gameObject.GetComponent<Square>();
        if (!square) continue;
        const engine::Vec3 p = square->transform.Position();
        // The squared distance orders the squares just as the distance would, without a root.
        const float distance = (p.x - eye.x) * (p.x - eye.x) + (p.y - eye.y) * (p.y - eye.y);
        if (!nearest || distance < best) {
            nearest = square;
            best = distance;
        }
    }
    if (!nearest) return false;
    // The earlier square may be in mid-pulse, and Pulse follows only found_, so its size is put
    // back before the reference moves on.
    if (found_ && found_.Get() != nearest) found_->transform.localScale = {1, 1, 1};
    found_ = nearest;
    const engine::World& world = engine::World::Current();
    const float fingertip = SizeForFingertip(cellSize, world.ScreenSize().y, world.ScreenPixelsPerMillimetre());
    from_ = eye;
    // Keeps the camera's own depth; only x and y travel to the square.
    to_ = {nearest->transform.Position().x, nearest->transform.Position().y, eye.z};
    fromSize_ = camera->orthographicSize;
    // The glide never zooms out: a camera already closer than the fingertip size keeps its size.
    // The lower limit has to follow, because PanZoom clamps the size every frame and would work
    // against the glide.
    toSize_ = std::min(fromSize_, fingertip);
    // The child may zoom out again from there, but not further in than this glide went.
    if (panZoom) panZoom->zoomOutMin = std::min(panZoom->zoomOutMin, toSize_);
    glide_ = 0;
    pulse_ = 0;
    return true;
}

void RestFinder::Update() {
    if (button) button->SetActive(CanHelp());
    if (glide_ >= 0) Glide();
    if (pulse_ >= 0) Pulse();
}

void RestFinder::Glide() {
    engine::Camera* camera = engine::Camera::Main();
    PanZoom* panZoom = PanZoom::OfMainCamera();
    // Stops where it is, leaving the camera to the ending's own glide.
    if (!camera || (panZoom && panZoom->isEnding)) {
        glide_ = -1;
        return;
    }
    glide_ = std::min(1.f, glide_ + static_cast<float>(engine::Time::deltaTime()) / GlideSeconds);
    // Slow at both ends: a quarter of the way through gives 0.0625 × 2.5, about 0.16, and half way
    // gives 0.5.
    const float eased = glide_ * glide_ * (3 - 2 * glide_);
    camera->transform.SetPosition(engine::Vec3::Lerp(from_, to_, eased));
    camera->orthographicSize = engine::Lerp(fromSize_, toSize_, eased);
    // Goes idle only after the step at exactly 1 has been applied, so the camera lands on the
    // goal.
    if (glide_ >= 1) glide_ = -1;
}

void RestFinder::Pulse() {
    Square* square = found_.Get();
    pulse_ += static_cast<float>(engine::Time::deltaTime());
    // Also ends when the square is gone; one that is still there gets exactly its normal size
    // back.
    if (!square || pulse_ >= PulseSeconds) {
        if (square) square->transform.localScale = {1, 1, 1};
        pulse_ = -1;
        return;
    }
    // Three beats over the pulse, from its normal size and back.
    const float beat = std::abs(std::sin(pulse_ / PulseSeconds * 3 * std::numbers::pi_v<float>));
    // Each beat lasts 0.5 s: the sine peaks at 0.25 s, where the scale is 1.35, and is back at 1
    // by 0.5 s.
    const float scale = 1 + PulseGrowth * beat;
    square->transform.localScale = {scale, scale, 1};
}
