#pragma once
// Something a canvas draws: a colour, whether the pointer can hit it, and a tint and fade that
// controls (button states, toggle checkmarks) apply on top of the colour the game sets.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/render/DrawInputs.h"
#include "engine/render/QuadEmitter.h"

namespace engine {

/// Where and how a graphic draws this frame.
struct UiDrawContext {
    QuadBatch& batch;
    Affine toPixels;  // the graphic's local space to target pixels (y down)
    Rect rect;        // the graphic's rectangle in its local space
    float alpha = 1;  // from the canvas groups above it
    PixelBounds visible;
    std::optional<ClipRect> clip;
    /// Set when drawing added glyphs to a font atlas, so earlier UVs of this frame are stale.
    bool* atlasChanged = nullptr;
};

class Graphic : public Behaviour {
public:
    Graphic();
    ~Graphic() override;

    Tracked<Color> color = Color::White();
    bool raycastTarget = true;

    /// The colour as drawn: colour × tint × fade × the groups' alpha.
    Color DrawColor(float groupAlpha) const;
    /// Set by a control showing its state; white leaves the colour as it is.
    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }
    /// A fade of its own on top of the colour (a toggle hides its checkmark this way).
    void SetCrossFadeAlpha(float alpha) { crossFadeAlpha_ = alpha; }
    float CrossFadeAlpha() const { return crossFadeAlpha_; }

    /// Before anything of the frame is drawn: makes what Draw will need that could change quads
    /// drawn before it (a text puts its new glyphs into the atlas). The context's batch takes nothing.
    virtual void Prepare(const UiDrawContext& /*context*/) {}
    virtual void Draw(const UiDrawContext& context) = 0;
    /// Adds what Draw's quads depend on besides the rectangle and the groups' alpha, settling
    /// first what drawing would settle (a text's default font), so the inputs stay as they are.
    virtual void AddDrawInputs(DrawInputs& inputs);

private:
    Tracked<Color> tint_ = Color::White();
    Tracked<float> crossFadeAlpha_ = 1;
};

}  // namespace engine
