#include "options/Menu.h"

#include "options/Options.h"

namespace Orvane::Options {

void Menu::Menu_Handler(const std::string& label) {
    Options* overlay = Options::Instance();
    if (!overlay) return;
    if (label == "user") {
        overlay->ChangeState(MenuState::User);
    } else if (label == "sound") {
        overlay->ChangeState(MenuState::Sound);
    }
}

}  // namespace Orvane::Options
