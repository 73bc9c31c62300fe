#pragma once
// The first level's tutorial animation ("Tutorial") with its two narrator lines.
#include <string>

#include "engine/core/Component.h"

class InLevelTutorial : public engine::Behaviour {
public:
    static constexpr const char* StateName = "Tutorial";

    void Start() override;
    void OnAnimationEvent(const std::string& handler) override;
    void Play2ndTutorialSound();
};
