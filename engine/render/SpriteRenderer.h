#pragma once
// Draws a sprite (or a plain square of one world unit when none) at its object's transform.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/resources/Texture.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    // Registered for the scene renderer while it exists (see SpriteRegistry).
    SpriteRenderer();
    ~SpriteRenderer() override;

    Tracked<std::shared_ptr<Sprite>> sprite;
    Tracked<Color> color = Color::White();
    Tracked<int> sortingOrder = 0;

    /// A new colour and nothing else: told to the sprite registry instead of marking the scene,
    /// so a frame where only colours changed (a breathing highlight) patches just these quads.
    void Recolor(Color newColor);

    /// Size in world units before the transform's scale.
    Vec2 WorldSize() const { return sprite ? sprite->WorldSize() : Vec2{1, 1}; }
};

}  // namespace engine
