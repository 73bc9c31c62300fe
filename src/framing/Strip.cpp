/*
 * Passes colour and visibility on to the sprite renderer beside the strip, looked up afresh on
 * each call; without a renderer both calls do nothing.
 */
#include "framing/Strip.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Orvane::SafeFrame {

engine::SpriteRenderer* Strip::Renderer() const { return GetComponent<engine::SpriteRenderer>(); }

void Strip::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = Renderer()) renderer->color = color;
}

void Strip::SetVisible(bool visible) {
    if (engine::SpriteRenderer* renderer = Renderer()) renderer->SetEnabled(visible);
}

}  // namespace Orvane::SafeFrame
