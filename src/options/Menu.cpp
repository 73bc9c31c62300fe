/*
 * Turns menu button labels into overlay states and gives the first button the selection at the
 * first update after the panel is enabled.
 */
#include "options/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "options/Options.h"

namespace Orvane::Options {

void Menu::OnEnable() { selectFirst_ = true; }

void Menu::Update() {
    if (!selectFirst_) return;
    // Cleared before the lookups, so a menu without a button or an event system does not search
    // again every frame.
    selectFirst_ = false;
    engine::EventSystem* events = engine::EventSystem::Current();
    auto* first = gameObject.GetComponentInChildren<engine::Button>();
    if (events && first) events->SetSelectedGameObject(&first->gameObject);
}

void Menu::Menu_Handler(const std::string& label) {
    // Without an overlay, or with a label other than the two below, a click changes nothing.
    Options* overlay = Options::Instance();
    if (!overlay) return;
    if (label == "user") {
        // Accounts are for grown-ups: the gate comes first where the overlay has one.
        overlay->ChangeState(overlay->gate ? MenuState::Gate : MenuState::User);
    } else if (label == "sound") {
        overlay->ChangeState(MenuState::Sound);
    }
}

}  // namespace Orvane::Options
