/*
 * Sends primary clicks and submits through one check, so neither fires while the button cannot be
 * used.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button == 0) Press();
}

void Button::OnSubmit() { Press(); }

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
