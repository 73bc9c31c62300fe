#pragma once
// Asks before an unfinished level is left; on the dialog's root object, which starts hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class InLevelProgressDialog : public engine::Behaviour {
public:
    static constexpr const char* PromptClipName = "pause_02";

    // Editor values.
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ConfirmButtonHandler();
    void CancelButtonHandler();
};
