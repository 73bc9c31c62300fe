#pragma once
// The colouring screen's way out: asks first while squares are left to paint, else goes on with
// the story.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ColorPalette;

class BackButton : public engine::Behaviour {
public:
    // Editor values.
    engine::Ref<engine::GameObject> progressDialog;
    engine::Ref<ColorPalette> palette;

    void Start() override;
    void TaskOnClick();
};
