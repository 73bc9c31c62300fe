#include "game/flow/TypingScript.h"

#include "engine/core/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

void TypingScript::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    text = label->text;
    label->visibleCharacters = 0;
    StartCoroutine(Type());
}

engine::Task TypingScript::Type() {
    // The whole text is laid out from the start and shown letter by letter in place; letters are
    // code points, so Czech letters never show half-made.
    const size_t letters = engine::DecodeUtf8(text).size();
    for (size_t shown = 1; shown <= letters; ++shown) {
        if (auto* label = GetComponent<engine::Text>()) label->visibleCharacters = shown;
        co_await engine::WaitForSeconds{pauseTime};
    }
    if (auto* label = GetComponent<engine::Text>()) label->visibleCharacters = std::nullopt;
    if (!nextText) co_return;
    co_await engine::WaitForSeconds{pauseBetweenTwoTexts};
    if (nextText) nextText->SetActive(true);
}
