#pragma once
// Types its label's text letter by letter in place (laid out whole, revealed a letter at a time),
// then after a pause shows the next text (which may type itself in turn).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TypingScript : public engine::Behaviour {
public:
    // Editor values.
    float pauseTime = 0.04f;
    float pauseBetweenTwoTexts = 1;
    std::string text;
    engine::Ref<engine::GameObject> nextText;

    void Start() override;

private:
    engine::Task Type();
};
