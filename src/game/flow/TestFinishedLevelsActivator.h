#pragma once
// Opens the hidden test panel (child 0 of this object) when the code word is typed within 4 s of
// its first letter. The panel's parent lives across scene loads, so the panel is in every scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"

class TestFinishedLevelsActivator : public engine::Behaviour {
public:
    static constexpr double WindowSeconds = 4;

    bool waitingForPassword = false;
    std::string writtenPassword;

    void Awake() override;
    void Update() override;
    void ResetPassword();

private:
    engine::Task WaitForPassword();
    bool PanelActive() const;
    void SetPanelActive(bool active);
    /// The configured code word, when it is one that can be typed (two or more different letters A–Z).
    const std::string& CodeWord() const { return codeWord_; }

    std::string codeWord_;
};
