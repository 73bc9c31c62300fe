/*
 * Drives the sign-in form and the signed-in view. A click on the sign-in button goes through
 * SignIn() to the overlay's services and locks the form; UserSignedIn() later brings the outcome
 * and either swaps the panels or unlocks the form with the problem shown. Signing out swaps the
 * panels back. Calls may come before the panel was first shown, so the entry points that depend on
 * the wake state run EnsureAwake() first.
 */
#include "options/User.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "network/RestAPI.h"
#include "options/Options.h"
#include "options/Services.h"

namespace Orvane::Options {

namespace {

void Select(engine::GameObject* object) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events && object && object->ActiveInHierarchy()) events->SetSelectedGameObject(object);
}

void SetTextColor(engine::InputField* field, engine::Color color) {
    if (field && field->textComponent) field->textComponent->color = color;
}

void SetPlaceholderColor(engine::InputField* field, engine::Color color) {
    if (field && field->placeholder) field->placeholder->color = color;
}

// Empty words hide the line, so the same call both shows and clears a problem.
void ShowProblem(engine::Text* line, const std::string& words) {
    if (!line) return;
    line->text = words;
    line->gameObject.SetActive(!words.empty());
}

}  // namespace

void User::Awake() { EnsureAwake(); }

void User::EnsureAwake() {
    if (awake_) return;
    // Running the rest a second time could capture the failure red as the normal colour and would
    // hide a signed-in panel already on show.
    awake_ = true;
    // Only the user-name input is sampled; InputFieldSelect_Handler gives these colours to the
    // password input too.
    if (engine::InputField* field = inputUser.Get()) {
        if (field->textComponent) textComponentColor = field->textComponent->color;
        if (field->placeholder) placeholderColor = field->placeholder->color;
    }
    if (buttonLogout) buttonLogout->interactable = false;
    if (signedPanel) signedPanel->SetActive(false);
    ShowProblem(textProblem.Get(), "");
    ShowProblem(textNotRemembered.Get(), "");
}

void User::SetFocus() {
    EnsureAwake();
    if (inputUser) Select(&inputUser->gameObject);
}

void User::SetFormInteractable(bool interactable) {
    for (engine::InputField* field : {inputUser.Get(), inputPassword.Get()}) {
        if (field) field->interactable = interactable;
    }
    if (buttonLogin) buttonLogin->interactable = interactable;
}

void User::UserSignedIn(bool status, SignInProblem problem) {
    EnsureAwake();
    ShowProblem(textProblem.Get(), "");
    if (status) {
        if (unsignedPanel) unsignedPanel->SetActive(false);
        if (signedPanel) signedPanel->SetActive(true);
        if (buttonLogout) buttonLogout->interactable = true;
        // Emptied so that the nick and password are not waiting in the form after a sign-out. The
        // form itself stays locked here; the logout branch unlocks it.
        for (engine::InputField* field : {inputUser.Get(), inputPassword.Get()}) {
            if (field) field->SetText("");
        }
        const auto& known = Network::RestAPI::Credentials;
        if (textUser) textUser->text = known ? known->user.value_or("") : "";
        return;
    }
    SetFormInteractable(true);
    switch (problem) {
        case SignInProblem::WrongCredentials:
            // Both inputs turn red, as the problem does not say which was wrong. Each stays red
            // until it is selected.
            SetTextColor(inputUser.Get(), Failed);
            SetTextColor(inputPassword.Get(), Failed);
            ShowProblem(textProblem.Get(), wrongCredentialsText);
            break;
        case SignInProblem::Unreachable: ShowProblem(textProblem.Get(), unreachableText); break;
        case SignInProblem::Failed: ShowProblem(textProblem.Get(), failedText); break;
        case SignInProblem::None: break;
    }
    // The button takes the selection rather than an input, because selecting an input runs
    // InputFieldSelect_Handler, which would wipe its red at once.
    if (buttonLogin) Select(&buttonLogin->gameObject);
}

void User::SignInNotRemembered() {
    EnsureAwake();
    ShowProblem(textNotRemembered.Get(), notRememberedText);
}

void User::InputFieldSelect_Handler(const std::string& label) {
    engine::InputField* field = label == "user" ? inputUser.Get() : label == "password" ? inputPassword.Get() : nullptr;
    if (!field) return;
    SetTextColor(field, textComponentColor);
    SetPlaceholderColor(field, placeholderColor);
}

void User::ButtonClick_Handler(const std::string& label) {
    EnsureAwake();
    if (label == "login") {
        SignIn();
    } else if (label == "logout") {
        // The panels change back even when there is no overlay or service to tell.
        if (Options* overlay = Options::Instance(); overlay && overlay->services) overlay->services->SignOut();
        if (signedPanel) signedPanel->SetActive(false);
        if (unsignedPanel) unsignedPanel->SetActive(true);
        ShowProblem(textNotRemembered.Get(), "");
        SetFormInteractable(true);
    }
}

void User::SignIn() {
    engine::InputField* user = inputUser.Get();
    engine::InputField* password = inputPassword.Get();
    if (!user || !password) return;
    bool filled = true;
    // The loop goes on after the first empty field so that both get marked. Only emptiness is
    // tested: a single space counts as filled.
    for (engine::InputField* field : {user, password}) {
        if (field->Text().empty()) {
            SetPlaceholderColor(field, Failed);
            filled = false;
        }
    }
    if (!filled) return;
    ShowProblem(textProblem.Get(), "");
    Options* overlay = Options::Instance();
    // Leaving before the form is locked matters: with no service to run the attempt, no answer
    // would come to unlock it.
    if (!overlay || !overlay->services) return;
    overlay->services->SignInUser(Network::Data::Credentials(user->Text(), password->Text()));
    SetFormInteractable(false);
}

}  // namespace Orvane::Options
