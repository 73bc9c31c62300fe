/*
 * Builds the test overlay as a nested tree: a canvas, an activator object inside it that stays
 * active, and a panel below that which is hidden as the last step. The widgets only supply looks
 * and position here, and their behaviour comes from the component attached to each one right after
 * it is made. The level toggles are generated from the level list, so a new level gets its toggle
 * without a change here.
 */
#include "scenes/TestPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/flow/FPSInfo.h"
#include "game/flow/TestFinishedLevelsActivator.h"
#include "game/flow/TestToggles.h"
#include "scenes/LevelTable.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 ToggleSize{380, 80};

engine::Toggle& AddToggle(const std::string& name, engine::Transform* parent, const std::string& text, Vec2 position) {
    return SceneKit::CheckRow(name, parent, text, ToggleSize, position, 72, 30);
}

}  // namespace

void BuildTestPanel() {
    GameObject& root = SceneKit::AddScreenCanvas("TestTools", 900);
    GameObject& activator = SceneKit::FullRect("TestActivator", &root.transform);
    activator.AddComponent<TestFinishedLevelsActivator>();

    GameObject& panel = SceneKit::Panel("TestPanel", &activator.transform, {900, 820});
    SceneKit::Label("Title", &panel.transform, "Test", 48, {800, 80}, {0, 340});
    GameObject& levels = SceneKit::UiObject("LevelToggles", &panel.transform, {800, 480}, {0, 40});
    const auto& list = Levels();
    for (size_t i = 0; i < list.size(); ++i) {
        // Two columns filled row by row: i = 3 gives x = 200 and y = 180 - 90 * 1 = 90, beside i =
        // 2.
        const float x = i % 2 == 0 ? -200.f : 200.f;
        const float y = 180.f - 90.f * static_cast<float>(i / 2);
        AddToggle("Level" + std::to_string(list[i].id), &levels.transform, std::to_string(list[i].id) + " " + list[i].image, {x, y})
            .gameObject.AddComponent<TestToggle>();
    }
    AddToggle("OffenderToggle", &panel.transform, "Pachatel", {-200, -260}).gameObject.AddComponent<TestOffenderToggle>();
    SceneKit::TextButton("EndLevelButton", &panel.transform, "Hotovo", {300, 110}, {200, -260})
        .gameObject.AddComponent<TestEndLevel>();
    GameObject& fps = SceneKit::Label("FPS", &panel.transform, "", 30, {200, 60}, {330, 350});
    fps.AddComponent<FPSInfo>();
    // Only the panel is hidden. The activator sits on its parent and stays active, so it can still
    // run while the panel is off.
    panel.SetActive(false);
}
