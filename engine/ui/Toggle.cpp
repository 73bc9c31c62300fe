/*
 * Clicks and submits flip the value only while the toggle is active and interactable; setters
 * called from code skip that check.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored first, so a listener that reads IsOn sees the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateVisualState();
}

void Toggle::UpdateVisualState() {
    Selectable::UpdateVisualState();
    if (Graphic* checkmark = graphic.Get()) checkmark->SetCrossFadeAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button == 0) Flip();
}

void Toggle::OnSubmit() { Flip(); }

void Toggle::Flip() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
