/*
 * Watches the keyboard for a code word and shows the panel that is this object's first child.
 * Awake settles the word once, and an empty word makes Update do nothing. The first letter opens a
 * timed window, middle letters are gathered in the order pressed, and the last letter compares the
 * result with the word. WaitForPassword clears the attempt if the panel is still closed when its
 * time is up.
 */
#include "game/flow/TestFinishedLevelsActivator.h"

#include <algorithm>

#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"

namespace {

constexpr const char* kDefaultCodeWord = "TOGRU";

// Relies on the key values for A to Z running in sequence: 'C' is 2 past A. Typeable rejects words
// with other characters.
engine::Key KeyOf(char letter) {
    return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (letter - 'A'));
}

// Each key press is matched to the word's letters by position, so the letters must all differ.
bool Typeable(const std::string& word) {
    if (word.size() < 2) return false;
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return false;
    std::string sorted = word;
    std::sort(sorted.begin(), sorted.end());
    // Sorting brings equal letters side by side: "TOAST" becomes "AOSTT", and the pair of T's
    // rejects it.
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

}  // namespace

void TestFinishedLevelsActivator::Awake() {
    engine::Transform* parent = transform.Parent();
    engine::GameObject::DontDestroyOnLoad(parent ? &parent->gameObject : &gameObject);
    const auto* config = Orvane::Core::Tamble::Config();
    codeWord_ = config ? config->testPanelCodeWord : kDefaultCodeWord;
    if (!Typeable(codeWord_)) {
        engine::Log::Warning("The test panel's code word must be two or more different letters A-Z; the panel stays closed");
        codeWord_.clear();
    }
}

bool TestFinishedLevelsActivator::PanelActive() const {
    return transform.ChildCount() > 0 && transform.GetChild(0).gameObject.ActiveSelf();
}

void TestFinishedLevelsActivator::SetPanelActive(bool active) {
    if (transform.ChildCount() > 0) transform.GetChild(0).gameObject.SetActive(active);
}

void TestFinishedLevelsActivator::Update() {
    const std::string& word = CodeWord();
    if (word.empty()) return;
    using engine::Input;
    if (Input::GetKeyDown(KeyOf(word.front()))) {
        // With the panel open, the first letter alone closes it.
        if (PanelActive()) {
            ResetPassword();
        } else {
            writtenPassword = word.substr(0, 1);
            StartCoroutine(WaitForPassword());
            waitingForPassword = true;
        }
        return;
    }
    if (!waitingForPassword) return;
    // The first and last letters have their own branches, so for a five-letter word i runs from 1
    // to 3.
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        if (Input::GetKeyDown(KeyOf(word[i]))) {
            writtenPassword += word[i];
            return;
        }
    }
    if (Input::GetKeyDown(KeyOf(word.back()))) {
        writtenPassword += word.back();
        // Letters missed, repeated or out of order make the texts differ, and the panel stays
        // closed.
        if (writtenPassword == word) SetPanelActive(true);
    }
}

engine::Task TestFinishedLevelsActivator::WaitForPassword() {
    co_await engine::WaitForSeconds{WindowSeconds};
    if (!PanelActive()) ResetPassword();
}

void TestFinishedLevelsActivator::ResetPassword() {
    SetPanelActive(false);
    waitingForPassword = false;
    writtenPassword.clear();
}
