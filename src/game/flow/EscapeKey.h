#pragma once
// Escape means "back" on every screen: it presses the back control a player could tap right now
// (a dialog's "no" over the screen's home or back button, which the dialog covers). Buttons that
// mean back carry an EscapeTarget; the overlay answers Escape itself while it is open.
#include "engine/core/Component.h"

class EscapeTarget : public engine::Behaviour {};

class EscapeKey : public engine::Behaviour {
public:
    void Update() override;

    /// The back control Escape would press now, or null.
    static engine::GameObject* CurrentTarget();
};
