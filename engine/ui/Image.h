#pragma once
// A UI picture: a sprite, or a plain rectangle of its colour when it has none. Sliced images keep
// the sprite's borders at their size and stretch the middle.
#include <memory>

#include "engine/core/Tracked.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Tracked<std::shared_ptr<Sprite>> sprite;
    Tracked<Type> type = Type::Simple;
    /// Simple images: fit the sprite's aspect inside the rectangle instead of stretching it.
    Tracked<bool> preserveAspect = false;

    void Draw(const UiDrawContext& context) override;
    void AddDrawInputs(DrawInputs& inputs) override;

    /// Canvas units per sprite pixel (a canvas has 100 reference pixels per unit).
    static constexpr float kReferencePixelsPerUnit = 100;

private:
    void DrawSliced(const UiDrawContext& context, Color color, const Texture* texture, const UvRect& uv);
};

}  // namespace engine
