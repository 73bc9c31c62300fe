#pragma once
// The user panel: the sign-in form (nick, password, sign-in button) and the signed-in view (the
// nick and a sign-out button). The form checks that both fields are filled, stays disabled while
// an attempt runs, and shows a failed attempt in red with a line saying what went wrong.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Orvane::Options {

/// Why a sign-in attempt ended without a player.
enum class SignInProblem { None, WrongCredentials, Unreachable, Failed };

class User : public engine::Behaviour {
public:
    static constexpr engine::Color Failed{0xE3 / 255.f, 0x44 / 255.f, 0x44 / 255.f, 1};

    /// The signed-out sub-panel with the form.
    engine::Ref<engine::GameObject> unsignedPanel;
    /// The signed-in sub-panel.
    engine::Ref<engine::GameObject> signedPanel;
    engine::Ref<engine::InputField> inputUser;
    engine::Ref<engine::InputField> inputPassword;
    engine::Ref<engine::Button> buttonLogin;
    engine::Ref<engine::Text> textUser;
    engine::Ref<engine::Button> buttonLogout;
    /// The form's line for what went wrong, and the signed-in view's note that this device
    /// will not remember the sign-in.
    engine::Ref<engine::Text> textProblem;
    engine::Ref<engine::Text> textNotRemembered;
    /// The words of each problem, set by the scene.
    std::string wrongCredentialsText, unreachableText, failedText, notRememberedText;
    /// The user-name input's text and placeholder colours, captured at wake.
    engine::Color textComponentColor = engine::Color::Black();
    engine::Color placeholderColor = engine::Color::Black();

    void Awake() override;

    /// Makes the user-name input the selected control.
    void SetFocus();
    void UserSignedIn(bool status, SignInProblem problem = SignInProblem::None);
    /// The device's key store could not keep the sign-in for the next start.
    void SignInNotRemembered();
    /// Bound to the inputs' select with "user" and "password".
    void InputFieldSelect_Handler(const std::string& label);
    /// Bound to the sign-in button with "login" and the sign-out button with "logout".
    void ButtonClick_Handler(const std::string& label);

private:
    /// Wakes the panel once, also when the overlay reports before the panel was first shown.
    void EnsureAwake();
    void SignIn();
    void SetFormInteractable(bool interactable);

    bool awake_ = false;
};

}  // namespace Orvane::Options
