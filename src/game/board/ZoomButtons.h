#pragma once
// The zoom buttons beside the board and the button that frames the whole board again.
#include "engine/core/GameObject.h"

class ImageGridGenerator;

class ZoomButton : public engine::Behaviour {
public:
    enum class Zoom { zoomIn = 0, zoomOut = 1 };

    float zoomJump = 0;
    Zoom type = Zoom::zoomIn;

    void Start() override;
    /// A step that grows with the zoom: the size to the power 0.4, truncated.
    void TaskOnClick();
};

class FullScreenButton : public engine::Behaviour {
public:
    engine::Ref<ImageGridGenerator> imageGenerator;

    void Start() override;
    void TaskOnClick();
};
