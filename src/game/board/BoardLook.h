#pragma once
// How the board shows what is left to paint: unpainted squares in a pale grey of their colour's
// lightness, the squares of the selected colour breathing in a warm tint (a stronger pulse when the
// child needs a nudge), and the shapes beside the numbers when playing by shape.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class ColorPalette;
class Square;

class BoardLook : public engine::Behaviour {
public:
    static constexpr float BreathSeconds = 1.6f;
    // The highlight changes this often at most: smooth to the eye, and each step is a frame drawn
    // (a tablet's battery pays for every one).
    static constexpr double BreathStepsPerSecond = 20;
    static constexpr float PulseSeconds = 1.2f;
    static constexpr engine::Color HighlightTint{1.f, 0.76f, 0.28f, 1};
    /// The tint's share in the highlight: the breath swings between these; a pulse goes higher.
    static constexpr float HighlightLow = 0.28f, HighlightHigh = 0.5f, PulsePeak = 0.9f;

    engine::Ref<ColorPalette> palette;

    /// The pale grey an unpainted square of this colour shows, times the level's unpainted colour.
    static engine::Color PreviewOf(engine::Color expected, engine::Color unpainted = engine::Color::White());
    /// Perceived lightness, 0 (black) to 1 (white).
    static float Lightness(engine::Color color);

    void Awake() override;
    void Update() override;
    /// The selected colour's squares pulse once, strongly.
    void PulseOnce();
    /// The colour whose squares are highlighted, or -1 when none are.
    int HighlightedColor() const { return highlighted_.empty() ? -1 : shownColor_; }
    /// The highlight's share of the tint now (0 without a highlight).
    float HighlightStrength() const;

private:
    /// The clock's time at the start of the highlight's current step.
    static double SteppedNow();
    void FollowSelection(int colorId);
    void ShowShapes(bool on);
    std::vector<engine::Ref<Square>> highlighted_;
    int shownColor_ = -1;
    bool shapesShown_ = false;
    double pulseStart_ = -1;
};
