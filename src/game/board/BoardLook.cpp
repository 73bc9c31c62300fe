/*
 * Keeps the squares' look in step with the palette. Once the palette is initialized, each update
 * first applies a changed shape mode, then rebuilds the highlighted list if the selection changed,
 * drops squares that are gone or coloured, and tints the rest. The tint's strength comes from a
 * stepped clock that breath and pulse share.
 */
#include "game/board/BoardLook.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/ColorPalette.h"
#include "game/board/ShapeMode.h"
#include "game/board/Square.h"

// The result runs from 0.55 for black to 0.88 for white before the unpainted colour is multiplied
// in.
engine::Color BoardLook::PreviewOf(engine::Color expected, engine::Color unpainted) {
    // A light grey scale, black a mid grey and white a light one, kept clearly below white so that
    // white or near-white paint never looks unpainted.
    const float grey = 0.55f + 0.33f * Lightness(expected);
    return engine::Color{grey, grey, grey, 1} * unpainted;
}

float BoardLook::Lightness(engine::Color color) {
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    return luminance < 0 ? 0 : (luminance > 1 ? 1 : luminance);
}

void BoardLook::Awake() { shapesShown_ = ShapeMode::On(); }

void BoardLook::Update() {
    ColorPalette* board = palette.Get();
    if (!board || !board->isInitialized) return;
    if (ShapeMode::On() != shapesShown_) ShowShapes(!shapesShown_);
    if (board->selectedColorId != shownColor_) FollowSelection(board->selectedColorId);
    std::erase_if(highlighted_, [](const engine::Ref<Square>& square) { return !square || square->IsColored(); });
    const float strength = HighlightStrength();
    for (const engine::Ref<Square>& square : highlighted_)
        if (!square->isWronglzColored) square->ShowTinted(HighlightTint, strength);
}

// The breath is a sine moved into 0 to 1. A pulse lays half a sine wave over it, so it starts and
// ends at the breath's own strength and touches PulsePeak halfway, after 0.6 seconds. A negative
// pulseStart_ means no pulse was asked for yet.
float BoardLook::HighlightStrength() const {
    if (highlighted_.empty()) return 0;
    const double now = SteppedNow();
    const float breath = 0.5f + 0.5f * static_cast<float>(std::sin(now * 2 * std::numbers::pi / BreathSeconds));
    const float strength = HighlightLow + (HighlightHigh - HighlightLow) * breath;
    if (pulseStart_ < 0 || now - pulseStart_ >= PulseSeconds) return strength;
    const float pulse = static_cast<float>(std::sin((now - pulseStart_) / PulseSeconds * std::numbers::pi));
    return strength + (PulsePeak - strength) * pulse;
}

void BoardLook::PulseOnce() { pulseStart_ = SteppedNow(); }

// Rounds down to a twentieth of a second: 1.234 becomes 1.2, so frames within one step get the
// same strength.
double BoardLook::SteppedNow() { return std::floor(engine::Time::time() * BreathStepsPerSecond) / BreathStepsPerSecond; }

void BoardLook::FollowSelection(int colorId) {
    // The old squares lose their tint before the list is cleared, as nothing would reset them
    // afterwards. Wrongly coloured ones keep their look.
    for (const engine::Ref<Square>& square : highlighted_)
        if (square && !square->IsColored() && !square->isWronglzColored) square->ShowUnpainted();
    highlighted_.clear();
    shownColor_ = colorId;
    const BoardModel& model = *palette->board;
    for (BoardModel::Cell cell : model.Unpainted(colorId)) {
        // A cell's number doubles as its child index, so the children must stand in the model's
        // walk order. The cells come in rising order, so the first one past the last child ends
        // the search.
        if (cell >= transform.ChildCount()) break;
        if (Square* square = transform.GetChild(cell).gameObject.GetComponent<Square>()) highlighted_.emplace_back(square);
    }
}

void BoardLook::ShowShapes(bool on) {
    shapesShown_ = on;
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (Square* square = transform.GetChild(i).gameObject.GetComponent<Square>()) square->ShowShape(on);
    palette->ShowShapes(on);
}
