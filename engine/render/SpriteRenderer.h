#pragma once
// Draws a sprite (or a plain square of one world unit when none) at its object's transform.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/resources/Texture.h"

namespace engine {

/// Counts the changes of any sprite's sorting order: the renderer sorts its sprites again only
/// after one, instead of comparing every sprite's order each frame.
class SortingOrderChanges {
public:
    static void Mark() { ++count_; }
    static uint64_t Count() { return count_; }

private:
    static inline uint64_t count_ = 0;  // process-wide, as SceneChanges is
};

class SpriteRenderer final : public Behaviour {
public:
    // Registered for the scene renderer while it exists (see SpriteRegistry).
    SpriteRenderer();
    ~SpriteRenderer() override;

    Tracked<std::shared_ptr<Sprite>> sprite;
    Tracked<Color> color = Color::White();
    Tracked<int, SortingOrderChanges> sortingOrder = 0;

    /// A new colour and nothing else: told to the sprite registry instead of marking the scene,
    /// so a frame where only colours changed (a breathing highlight) patches just these quads.
    void Recolor(Color newColor);

    /// Size in world units before the transform's scale.
    Vec2 WorldSize() const { return sprite ? sprite->WorldSize() : Vec2{1, 1}; }
};

}  // namespace engine
