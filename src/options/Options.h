#pragma once
// The options overlay: an opener in a corner, a menu with a user and a sound entry, the user
// panel with the sign-in form and the sound panel. One overlay lives for the whole run: the first
// to wake keeps itself across scene loads and starts the sign-in; a later copy removes itself.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "options/OptionsConfig.h"
#include "options/User.h"

namespace engine {
class Image;
}

namespace Orvane::Options {

class Services;
class Opener;
class Menu;
class Sound;
class ParentalGate;

enum class MenuState { Closed = 0, Menu = 1, User = 2, Sound = 3, Gate = 4 };

class Options : public engine::Behaviour {
public:
    /// The live overlay, or null.
    static Options* Instance();

    MenuState State() const { return state_; }

    /// Set by the scene that holds the overlay.
    std::shared_ptr<OptionsConfig> config;
    std::unique_ptr<Services> services;
    engine::Ref<Opener> opener;
    engine::Ref<Menu> menu;
    engine::Ref<User> user;
    engine::Ref<Sound> sound;
    /// Before the account panel; absent, the menu goes straight to it.
    engine::Ref<ParentalGate> gate;
    /// The dimming background: the first image under the root's first child.
    engine::Ref<engine::Image> background;
    /// Which of config->openerColor the closed opener shows.
    int32_t colorId = 0;

    Options();
    ~Options() override;

    void Awake() override;
    /// Escape goes back one step: from a panel to the menu, from the menu (or the gate) to the game.
    void Update() override;

    void ChangeState(MenuState state);
    /// A sign-in scenario settled without signing anyone in.
    void Ready();
    /// A sign-in attempt ended; without a player, the problem says why.
    void UserSigned(bool state, SignInProblem problem = SignInProblem::None);

private:
    bool IsSingleton();
    void FindParts();

    MenuState state_ = MenuState::Closed;
};

}  // namespace Orvane::Options
