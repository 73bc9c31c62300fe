#include "game/flow/TypingScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void TypingScript::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    text = label->text;
    label->text.clear();
    StartCoroutine(Type());
}

engine::Task TypingScript::Type() {
    // Letters are whole UTF-8 sequences, so Czech letters never show half-made.
    std::string shown;
    size_t next = 0;
    while (next < text.size()) {
        size_t end = next + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        shown.append(text, next, end - next);
        next = end;
        if (auto* label = GetComponent<engine::Text>()) label->text = shown;
        co_await engine::WaitForSeconds{pauseTime};
    }
    if (!nextText) co_return;
    co_await engine::WaitForSeconds{pauseBetweenTwoTexts};
    if (nextText) nextText->SetActive(true);
}
