#pragma once
// The overlay's menu panel: its buttons open the user or the sound panel.
#include <string>

#include "engine/core/Component.h"

namespace Orvane::Options {

class Menu : public engine::Behaviour {
public:
    /// Bound to the menu buttons with "user" or "sound".
    void Menu_Handler(const std::string& label);
};

}  // namespace Orvane::Options
