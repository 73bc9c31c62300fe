#pragma once
// The level-end success text and its narrator line: the first, a further or the last suspect, or
// praise for a finished bonus picture.
#include "engine/core/Component.h"

class CongratulationsText : public engine::Behaviour {
public:
    static constexpr const char* FirstText = "Identifikoval jsi\nprvního\npodezřelého";
    static constexpr const char* LastText = "Identifikoval jsi\nposledního\npodezřelého";
    static constexpr const char* BonusText = "Bonusový obrázek\nje hotový!";

    void Start() override;
};
