// Every screen can be played with the keyboard: Tab reaches its controls with a visible ring,
// Return presses, Escape goes back (a dialog's "no" first), and the overlay answers Escape too.
#include "ScenesFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "game/progress/GameDataManager.h"
#include "options/Options.h"

namespace {

class Keyboard : public GameScenes {
protected:
    std::string Selected() {
        engine::GameObject* selected = engine::EventSystem::Current()->CurrentSelectedGameObject();
        return selected ? selected->name : std::string();
    }
    /// Tabs until the control is selected; false when a round of the screen did not reach it.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 30 && Selected() != name; ++i) host->KeyPress(engine::Key::Tab);
        return Selected() == name;
    }
    bool RingOn(const std::string& name) {
        host->Step();
        auto* ring = engine::GameObject::Find("EventSystem")->GetComponent<engine::FocusRing>();
        engine::GameObject* mark = ring ? ring->Mark() : nullptr;
        return mark && mark->transform.Parent() && mark->transform.Parent()->gameObject.name == name;
    }
    bool SceneIs(const char* name) {
        return host->RunUntil([name] { return engine::SceneManager::GetActiveScene().name == name; }, 5);
    }
};

TEST_F(Keyboard, EveryScreenTakesTabReturnAndEscape) {
    // Home, the first time: Tab to the new game, the ring on it, Return starts it.
    ASSERT_TRUE(TabTo("NewGameButton1"));
    EXPECT_TRUE(RingOn("NewGameButton1"));
    host->KeyPress(engine::Key::Return);
    ASSERT_TRUE(SceneIs("2 Intro"));

    // A level selection: its levels are in reach, Escape goes home.
    Open("2 LevelSelect");
    EXPECT_TRUE(TabTo("Level0Button"));
    EXPECT_TRUE(RingOn("Level0Button"));
    host->KeyPress(engine::Key::Escape);
    ASSERT_TRUE(SceneIs("1 Home"));

    // Home with a saved game: the reset question keeps Tab to itself, Escape answers no.
    GameData::SetLastPlayedLevel(0);
    GameData::SetLevelAsFinished();
    GameDataManager::Instance()->WriteDataToFile();
    Open("1 Home");
    host->Step(3);
    ASSERT_TRUE(TabTo("NewGameButton2"));
    host->KeyPress(engine::Key::Return);
    host->Step();
    ASSERT_TRUE(engine::GameObject::Find("ProgressDialog"));
    for (int i = 0; i < 4; ++i) {  // the options opener stays above every screen
        host->KeyPress(engine::Key::Tab);
        EXPECT_TRUE(Selected() == "YesButton" || Selected() == "NoButton" || Selected() == "OptionsOpener") << Selected();
    }
    host->KeyPress(engine::Key::Escape);
    host->Step();
    EXPECT_FALSE(engine::GameObject::Find("ProgressDialog"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "1 Home");

    // The options overlay: opened with Return on its opener, closed with Escape.
    ASSERT_TRUE(TabTo("OptionsOpener"));
    host->KeyPress(engine::Key::Return);
    host->Step();
    auto* overlay = Orvane::Options::Options::Instance();
    ASSERT_EQ(overlay->State(), Orvane::Options::MenuState::Menu);
    host->KeyPress(engine::Key::Escape);
    host->Step();
    EXPECT_EQ(overlay->State(), Orvane::Options::MenuState::Closed);
}

}  // namespace
