#pragma once
// Controls of the hidden test panel: a toggle per level (its sibling position is the level id),
// the offender toggle, and a button that finishes the board at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

class TestToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> m_Toggle;
    void Start() override;

private:
    void OnValueChanged(bool isOn);
};

class TestOffenderToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> m_Toggle;
    void Start() override;

private:
    void OnValueChanged(bool isOn);
};

class TestEndLevel : public engine::Behaviour {
public:
    void Start() override;
    void TaskOnClick();
};
