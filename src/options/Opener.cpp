/*
 * Toggles the overlay from its corner button and repaints the icon when the overlay changes state.
 */
#include "options/Opener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "options/Options.h"

namespace Orvane::Options {

void Opener::Awake() {
    if (!svgImage) svgImage = GetComponent<engine::Image>();
}

void Opener::Opener_Handler() {
    Options* overlay = Options::Instance();
    if (!overlay) return;
    // Closed and the panels lead to Menu, and only Menu leads to Closed, so leaving the sound
    // panel for the game takes two clicks.
    overlay->ChangeState(overlay->State() == MenuState::Menu ? MenuState::Closed : MenuState::Menu);
}

void Opener::ChangeState(engine::Color color, std::shared_ptr<engine::Sprite> sprite) {
    if (!svgImage) Awake();  // asked before its own wake (the overlay wakes first)
    engine::Image* image = svgImage.Get();
    if (!image) return;
    image->color = color;
    image->sprite = std::move(sprite);
}

}  // namespace Orvane::Options
