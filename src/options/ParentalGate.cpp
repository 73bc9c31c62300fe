/*
 * Asks a random sum and opens the account panel when the typed result matches. Enabling the gate
 * draws a question, Confirm either moves the overlay on or draws another, and Cancel closes the
 * overlay. They share expected_, which is set anew with each question.
 */
#include "options/ParentalGate.h"

#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "options/Options.h"

namespace Orvane::Options {

namespace {
// Both numbers from 3 to 9 and a two-digit result: one tap or one typed digit never passes.
constexpr int Smallest = 3;
constexpr int Largest = 9;
constexpr int SmallestSum = 11;
}  // namespace

void ParentalGate::OnEnable() {
    if (textWrong) textWrong->gameObject.SetActive(false);
    NewQuestion();
}

void ParentalGate::NewQuestion() {
    std::uniform_int_distribution<int> pick(Smallest, Largest);
    int a = 0;
    int b = 0;
    // Draws both numbers again until the sum reaches 11: 3 and 7 are rejected, 4 and 7 stay. Of
    // the 49 pairs 34 pass, so the loop ends quickly.
    do {
        a = pick(random_);
        b = pick(random_);
    } while (a + b < SmallestSum);
    expected_ = a + b;
    const auto word = [this](int n) {
        // A number without a word is shown in digits instead of reading past the list.
        return static_cast<size_t>(n) < numberWords.size() ? numberWords[static_cast<size_t>(n)] : std::to_string(n);
    };
    if (textQuestion) textQuestion->text = word(a) + " " + plusWord + " " + word(b);
    if (inputAnswer) inputAnswer->SetTextWithoutNotify("");
}

void ParentalGate::Focus() {
    if (inputAnswer && inputAnswer->gameObject.ActiveInHierarchy()) inputAnswer->ActivateInputField();
}

void ParentalGate::Confirm() {
    const std::string typed = inputAnswer ? inputAnswer->Text() : std::string();
    // The checks run before std::stoi so that it cannot throw on other text or on a number too
    // long for an int. Leading zeros pass: 012 counts as 12.
    const bool right = !typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos &&
                       typed.size() <= 3 && std::stoi(typed) == expected_;
    if (right) {
        engine::Log::Info("Parental gate passed");
        if (Options* overlay = Options::Instance()) overlay->ChangeState(MenuState::User);
        return;
    }
    engine::Log::Info("Parental gate: a wrong answer");
    if (textWrong) {
        textWrong->text = wrongText;
        textWrong->gameObject.SetActive(true);
    }
    NewQuestion();
    Focus();
}

void ParentalGate::Cancel() {
    if (Options* overlay = Options::Instance()) overlay->ChangeState(MenuState::Closed);
}

}  // namespace Orvane::Options
