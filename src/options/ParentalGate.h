#pragma once
// Stands before the account panel: a sum written in words, answered by typing its result. An adult
// reads it at a glance; a child who cannot read yet, or taps at random, does not get through. A
// new sum comes each time the gate opens and after every wrong answer. The question is only shown,
// never spoken.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace Orvane::Options {

class ParentalGate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textQuestion;
    engine::Ref<engine::InputField> inputAnswer;
    engine::Ref<engine::Text> textWrong;
    /// The words of the numbers by value (at least 0 to 9), the word between them and the line
    /// for a wrong answer; set by the scene.
    std::vector<std::string> numberWords;
    std::string plusWord = "+";
    std::string wrongText;

    void OnEnable() override;
    /// Puts the typing focus on the answer (once the panel is shown).
    void Focus();

    /// The confirm button, or Return in the answer: through to the account panel when right.
    void Confirm();
    /// Back to the game.
    void Cancel();

    /// The result of the sum on show, for scripted runs that go through the gate as a grown-up.
    int Answer() const { return expected_; }

private:
    void NewQuestion();

    int expected_ = -1;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Orvane::Options
