#include "options/User.h"

#include "engine/services/Platform.h"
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

}  // namespace

void User::Awake() { EnsureAwake(); }

void User::EnsureAwake() {
    if (awake_) return;
    awake_ = true;
    if (engine::InputField* field = inputUser.Get()) {
        if (field->textComponent) textComponentColor = field->textComponent->color;
        if (field->placeholder) placeholderColor = field->placeholder->color;
    }
    if (engine::Button* logout = buttonLogout.Get()) {
        logout->interactable = false;
        // Only the web has a session to leave; a device keeps its player.
        if (!engine::Platform::IsWeb()) logout->gameObject.SetActive(false);
    }
    if (signedPanel) signedPanel->SetActive(false);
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

void User::UserSignedIn(bool status) {
    EnsureAwake();
    if (status) {
        if (unsignedPanel) unsignedPanel->SetActive(false);
        if (signedPanel) signedPanel->SetActive(true);
        if (buttonLogout) buttonLogout->interactable = true;
        for (engine::InputField* field : {inputUser.Get(), inputPassword.Get()}) {
            if (field) field->SetText("");
        }
        const auto& known = Network::RestAPI::Credentials;
        if (textUser) textUser->text = known ? known->user.value_or("") : "";
        return;
    }
    SetFormInteractable(true);
    SetTextColor(inputUser.Get(), Failed);
    SetTextColor(inputPassword.Get(), Failed);
    if (buttonLogin) Select(&buttonLogin->gameObject);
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
        if (signedPanel) signedPanel->SetActive(false);
        if (unsignedPanel) unsignedPanel->SetActive(true);
        SetFormInteractable(true);
    }
}

void User::SignIn() {
    engine::InputField* user = inputUser.Get();
    engine::InputField* password = inputPassword.Get();
    if (!user || !password) return;
    bool filled = true;
    for (engine::InputField* field : {user, password}) {
        if (field->Text().empty()) {
            SetPlaceholderColor(field, Failed);
            filled = false;
        }
    }
    if (!filled) return;
    Options* overlay = Options::Instance();
    if (!overlay || !overlay->services) return;
    overlay->services->SignInUser(Network::Data::Credentials(user->Text(), password->Text()));
    SetFormInteractable(false);
}

}  // namespace Orvane::Options
