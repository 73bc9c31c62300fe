#pragma once
// The root of a UI tree. A screen-space canvas lays its children out in canvas units over the
// whole screen (scaled by a CanvasScaler beside it) and draws over everything; a world-space
// canvas is placed by its transform and drawn by the cameras after the sprites. Pointer events
// reach a canvas only when a GraphicRaycaster sits beside it.
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    Tracked<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
    /// Screen-space canvases draw in increasing order, hierarchy order on ties.
    Tracked<int> sortingOrder = 0;
    /// World-space: the camera pointer rays go through (the main camera when empty).
    Ref<Camera> worldCamera;

    /// Canvas units to screen pixels.
    float ScaleFactor(Vec2i screen) const;
    /// Screen-space: drives the canvas's rectangle to cover the screen in canvas units.
    void FitToScreen(Vec2i screen);
    /// The canvas's own local space to its target: screen pixels (y up) or world units.
    Affine RootMatrix(Vec2i screen) const;
    Camera* EventCamera() const;
};

}  // namespace engine
