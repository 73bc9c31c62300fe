/*
 * Keeps a sprite renderer registered from construction to destruction, and reports a recolour when
 * the colour's Replace returns true.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteRegistry.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { SpriteRegistry::Add(*this); }

SpriteRenderer::~SpriteRenderer() { SpriteRegistry::Remove(*this); }

void SpriteRenderer::Recolor(Color newColor) {
    if (color.Replace(newColor)) SpriteRegistry::Recolored(*this);
}

}  // namespace engine
