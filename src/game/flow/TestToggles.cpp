/*
 * Connects the test panel's controls to the game. Each Start subscribes to the control on its own
 * object, and the handlers change GameData or finish the open board; without its control a
 * component stays idle.
 */
#include "game/flow/TestToggles.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/board/ColorPalette.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/GameData.h"

void TestToggle::Start() {
    m_Toggle = GetComponent<engine::Toggle>();
    if (m_Toggle) m_Toggle->onValueChanged.AddListener(engine::Listener<bool>::Of(this, &TestToggle::OnValueChanged));
}

void TestToggle::OnValueChanged(bool isOn) {
    // Reordering the toggles would make them change other levels; GameData ignores a position past
    // its last level.
    GameData::SetLevelFinishedToValue(static_cast<int>(transform.GetSiblingIndex()), isOn);
}

void TestOffenderToggle::Start() {
    m_Toggle = GetComponent<engine::Toggle>();
    if (m_Toggle)
        m_Toggle->onValueChanged.AddListener(engine::Listener<bool>::Of(this, &TestOffenderToggle::OnValueChanged));
}

void TestOffenderToggle::OnValueChanged(bool isOn) { GameData::SetOffenderSelectedValue(isOn); }

void TestEndLevel::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Listener<>::Of(this, &TestEndLevel::TaskOnClick));
}

void TestEndLevel::TaskOnClick() {
    // The panel is present in other scenes too, where there is no board to finish.
    if (engine::SceneManager::GetActiveScene().name != SceneNames::Coloring) return;
    engine::GameObject* object = engine::GameObject::Find(ColorPalette::ObjectName);
    if (auto* palette = object ? object->GetComponent<ColorPalette>() : nullptr) palette->SetLevelAsCompletedForTesting();
}
