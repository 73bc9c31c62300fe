/*
 * Holds the overlay's state and shows the one panel that belongs to it. Awake claims the single
 * live instance, starts the sign-in services, finds the child parts, restores the sound and closes
 * the overlay. After that the menu, the opener, the gate and the Escape key all go through
 * ChangeState, which sets the panels, the background, the opener's look and the focus together.
 * Services reports its results back through Ready and UserSigned.
 */
#include "options/Options.h"

#include "core/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "options/Menu.h"
#include "options/Opener.h"
#include "options/ParentalGate.h"
#include "options/Services.h"
#include "options/Sound.h"
#include "options/User.h"

namespace Orvane::Options {

namespace {
// Made on the first call, so it does not depend on the order in which the statics of other files
// are set up.
engine::Ref<Options>& LiveInstance() {
    static engine::Ref<Options> instance;
    return instance;
}

void Show(engine::Component* part, bool on) {
    if (part) part->gameObject.SetActive(on);
}
}  // namespace

Options::Options() = default;
Options::~Options() = default;

Options* Options::Instance() { return LiveInstance().Get(); }

bool Options::IsSingleton() {
    if (!Instance()) {
        engine::GameObject::DontDestroyOnLoad(&gameObject);
        LiveInstance() = this;
        return true;
    }
    // A second overlay destroys its whole object here; a repeated wake of the live one is only
    // refused.
    if (Instance() != this) engine::GameObject::Destroy(&gameObject);
    Tools::Trace::Log("Options instance already exists");
    return false;
}

void Options::Awake() {
    if (!IsSingleton()) return;
    // Must follow IsSingleton, because the Services constructor looks the overlay up through
    // Instance().
    services = std::make_unique<Services>();
    FindParts();
    if (sound) sound->Restore();
    ChangeState(MenuState::Closed);
}

void Options::FindParts() {
    opener = gameObject.GetComponentInChildren<Opener>(true);
    menu = gameObject.GetComponentInChildren<Menu>(true);
    user = gameObject.GetComponentInChildren<User>(true);
    sound = gameObject.GetComponentInChildren<Sound>(true);
    gate = gameObject.GetComponentInChildren<ParentalGate>(true);
    if (gameObject.transform.ChildCount() > 0) {
        background = gameObject.transform.GetChild(0).gameObject.GetComponentInChildren<engine::Image>(true);
    }
}

void Options::ChangeState(MenuState state) {
    state_ = state;
    const bool closed = state == MenuState::Closed;
    Show(background.Get(), !closed);
    Show(menu.Get(), state == MenuState::Menu);
    Show(user.Get(), state == MenuState::User);
    Show(sound.Get(), state == MenuState::Sound);
    Show(gate.Get(), state == MenuState::Gate);
    Opener* button = opener.Get();
    if (closed) {
        // A colorId outside the list falls back to white: with two colours, 0 and 1 pick one,
        // while 2 and -1 do not.
        const bool known = config && colorId >= 0 && static_cast<size_t>(colorId) < config->openerColor.size();
        if (button) button->ChangeState(known ? config->openerColor[colorId] : engine::Color::White(),
                                        config ? config->openerOpenLarge : nullptr);
        return;
    }
    if (button) button->ChangeState(engine::Color::Black(),
                                    !config ? nullptr : state == MenuState::Menu ? config->openerCloseLarge
                                                                                 : config->openerBackLarge);
    if (state == MenuState::Menu && background) background->color = engine::Color::White();
    if (state == MenuState::User && user) user->SetFocus();
    // Must follow Show: Focus does nothing while the answer field is inactive, and enabling the
    // gate is what draws its question.
    if (state == MenuState::Gate && gate) gate->Focus();
}

void Options::Update() {
    if (Instance() != this || state_ == MenuState::Closed || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
    ChangeState(state_ == MenuState::Menu || state_ == MenuState::Gate ? MenuState::Closed : MenuState::Menu);
}

void Options::Ready() { engine::Log::Info("Options ready"); }

void Options::UserSigned(bool state, SignInProblem problem) {
    engine::Log::Info(std::string("User signed: ") + (state ? "True" : "False"));
    if (user) user->UserSignedIn(state, problem);
}

}  // namespace Orvane::Options
