/*
 * Supplies the UI image half of a fade cover; waking goes straight to WakeCover, and the colour,
 * enabling and tween calls use the image unchecked, so FindCover must have succeeded before them.
 */
#include "framing/TransitionCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Orvane::Transition {

void TransitionCanvas::Awake() { WakeCover(); }

bool TransitionCanvas::FindCover() {
    if (!image) image = GetComponent<engine::Image>();
    return static_cast<bool>(image);
}

void TransitionCanvas::SetCoverColor(engine::Color color) { image->color = color; }

void TransitionCanvas::SetCoverEnabled(bool enabled) { image->SetEnabled(enabled); }

engine::Tween TransitionCanvas::TweenCoverColor(engine::Color to, float duration) {
    return engine::Tween::Color(*image, to, duration);
}

}  // namespace Orvane::Transition
