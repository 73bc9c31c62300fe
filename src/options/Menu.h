#pragma once
// The overlay's menu panel: its buttons open the user or the sound panel.
#include <string>

#include "engine/core/Component.h"

namespace Orvane::Options {

class Menu : public engine::Behaviour {
public:
    /// Opening the menu selects its first button, so Up/Down and Return work at once.
    void OnEnable() override;
    void Update() override;
    /// Bound to the menu buttons with "user" or "sound".
    void Menu_Handler(const std::string& label);

private:
    // Selected after this frame's pointer events, which select the opener that was clicked.
    bool selectFirst_ = false;
};

}  // namespace Orvane::Options
