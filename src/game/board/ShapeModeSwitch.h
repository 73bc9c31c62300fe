#pragma once
// The options' switch for playing by shape, in the sound panel's look: its words and picture say
// whether it is on.
#include "engine/core/Component.h"
#include "options/Sound.h"

class ShapeModeSwitch : public engine::Behaviour {
public:
    Orvane::Options::Sound::Switch row;

    void Start() override;
    void OnEnable() override;
    void Switch(bool on);
};
