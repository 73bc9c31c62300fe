#pragma once
// Finding the last squares: when a few squares of the selected colour are left, the magnifier (or
// a tap on the colour's own button once it is selected) glides the camera to the nearest of them,
// close enough that it is at least a fingertip wide on the real screen, and makes it pulse.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class ColorPalette;
class Square;

class RestFinder : public engine::Behaviour {
public:
    static constexpr int MostSquaresLeft = 5;
    static constexpr float SquareMillimetres = 20;
    static constexpr float GlideSeconds = 0.6f;
    static constexpr float PulseSeconds = 1.5f;
    static constexpr float PulseGrowth = 0.35f;

    // Editor values.
    engine::Ref<ColorPalette> palette;
    /// The grid generator's object, whose children are the squares.
    engine::Ref<engine::GameObject> board;
    /// The magnifier, shown only while it can help.
    engine::Ref<engine::GameObject> button;
    /// World size of one square (the generator's distance between cells).
    float cellSize = 1;

    void Start() override;
    void Update() override;

    /// Whether the selected colour has a few squares left to find.
    bool CanHelp() const;
    /// Glides to the nearest remaining square of the selected colour; false (doing nothing) when
    /// there is none or too many are left.
    bool Find();
    /// The orthographic size at which a square is at least SquareMillimetres on this screen.
    static float SizeForFingertip(float cellSize, int screenHeight, float pixelsPerMillimetre);

    const Square* Found() const { return found_.Get(); }
    bool Gliding() const { return glide_ >= 0; }

private:
    void OnMagnifier();
    void Glide();
    void Pulse();
    engine::Ref<Square> found_;
    engine::Vec3 from_, to_;
    float fromSize_ = 0, toSize_ = 0;
    float glide_ = -1;
    float pulse_ = -1;
};
