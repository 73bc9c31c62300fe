#pragma once
// The board camera: drag to pan, pinch or wheel to zoom within limits, and the one-second glide
// to the whole board when the level is complete. Squares ask it whether a release is a click.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class PanZoom : public engine::Behaviour {
public:
    /// A drag shorter than this (world units) is still a click.
    static constexpr float PanThreshold = 0.5f;
    static constexpr float PinchSpeed = 0.002f;
    static constexpr float WheelSpeed = 0.4f;

    engine::Vec3 touchStart;
    float zoomOutMin = 1;
    float zoomOutMax = 8;
    bool isPaning = false;
    bool isEnding = false;
    float endingParam = 0;
    engine::Vec3 initPosition;
    engine::Vec3 goalPosition;
    float initZoom = 0;
    float goalZoom = 0;
    engine::Vec3 panningOffset;

    void Update() override;

    /// A positive increment zooms in; the size stays within the limits.
    void Zoom(float increment);
    void ChangeMinAndMaxZoom(int min, int max);
    bool IsPointerOverUiElement() const;
    void ZoomCameraOnSuccessEnding();

    /// The pan-and-zoom component of the main camera, if any.
    static PanZoom* OfMainCamera();

private:
    void MoveToEnding();
    void HandleInput();
    engine::Vec3 PointerWorldPoint() const;

    bool pressedOnUi_ = false;
};
