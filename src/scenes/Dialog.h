#pragma once
// A modal dialog: a dimmed screen that takes every click, a panel with a title and a message, and
// its buttons below the message.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

struct Dialog {
    engine::GameObject* root = nullptr;   // hidden by the caller as the scene needs
    engine::GameObject* panel = nullptr;
    engine::Button* confirm = nullptr;    // "yes"
    engine::Button* cancel = nullptr;     // "no"
};

/// With yes and no buttons when `withChoice`; otherwise title and message only. In a
/// `destructive` question the safe answer (no) is the prominent one.
Dialog BuildDialog(const std::string& name, engine::Transform* canvas, const std::string& title,
                   const std::string& message, bool withChoice, bool destructive = false);
