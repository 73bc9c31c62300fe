/*
 * Checks the hidden test panel that opens when a configured code word is typed. OpenWithPanel
 * builds a home scene with the configuration, the activator and an inactive panel below it; Type
 * then feeds the word in key by key. The panel counts as open once Find returns it.
 */
#include "FlowFixture.h"

#include "core/Tamble.h"
#include "engine/host/ScenarioRunner.h"
#include "game/flow/TestFinishedLevelsActivator.h"

namespace {

class TestPanel : public FlowTest {
protected:
    void OpenWithPanel(std::string codeWord = "TOGRU") {
        // The word is captured by value, so the scene builder holds its own copy whenever it runs.
        DefineScene(SceneNames::Home, [codeWord] {
            auto& core = engine::GameObject::Create("Tamble");
            auto config = std::make_shared<Orvane::Core::ApplicationConfig>();
            config->testPanelCodeWord = codeWord;
            core.AddComponent<Orvane::Core::Tamble>().applicationConfig = config;
            auto& root = engine::GameObject::Create("TestTools");
            auto& activator = engine::GameObject::Create("TestActivator", &root.transform);
            engine::GameObject::Create("TestPanel", &activator.transform).SetActive(false);
            activator.AddComponent<TestFinishedLevelsActivator>();
        });
        Open(SceneNames::Home);
    }
    void Type(const std::string& letters) {
        for (char c : letters) {
            engine::Key key;
            ASSERT_TRUE(engine::ScenarioRunner::ParseKey(std::string(1, c), key));
            host.KeyPress(key);
        }
    }
    bool PanelOpen() const { return engine::GameObject::Find("TestPanel") != nullptr; }
    TestFinishedLevelsActivator* Activator() const {
        return engine::GameObject::Find("TestActivator")->GetComponent<TestFinishedLevelsActivator>();
    }
};

TEST_F(TestPanel, TheCodeWordTypedWithinFourSecondsOpensThePanelInEveryScene) {
    OpenWithPanel();
    Type("TOGRU");
    EXPECT_TRUE(PanelOpen());
    host.Advance(5);
    EXPECT_TRUE(PanelOpen());  // the window ends while open: nothing is cleared
    host.world.Loader().LoadScene(SceneNames::LevelSelect);
    host.Step(2);
    EXPECT_TRUE(PanelOpen());
    // While the panel is open a single T is enough to close it; the whole word is not needed.
    Type("T");
    EXPECT_FALSE(PanelOpen());
}

TEST_F(TestPanel, TypedTooSlowlyOrOutOfOrderTheWordDoesNotOpenIt) {
    OpenWithPanel();
    Type("TOG");
    host.Advance(4);
    EXPECT_EQ(Activator()->writtenPassword, "");
    EXPECT_FALSE(Activator()->waitingForPassword);
    // Completes the word only if the first three letters had outlived the window.
    Type("RU");
    EXPECT_FALSE(PanelOpen());

    Type("TGORU");
    EXPECT_FALSE(PanelOpen());
    // No waiting separates this from the misordered attempt above, so a failed try must not spoil
    // the next one.
    Type("TOXGRU");  // other letters are ignored
    EXPECT_TRUE(PanelOpen());
}

TEST_F(TestPanel, TheCodeWordComesFromTheConfiguration) {
    OpenWithPanel("ZEBRA");
    Type("TOGRU");
    EXPECT_FALSE(PanelOpen());
    Type("ZEBRA");
    EXPECT_TRUE(PanelOpen());
}

TEST_F(TestPanel, ACodeWordThatCannotBeTypedLetterByLetterKeepsThePanelShut) {
    // Has to exist before the scene opens, because the complaint about the word is expected from
    // the opening itself.
    engine::LogCapture capture;
    OpenWithPanel("PANDA");  // a repeated letter would be taken as the earlier one
    EXPECT_TRUE(capture.AnyContains("code word"));
    Type("PANDA");
    // A refused word must not be replaced by the one the other tests use.
    Type("TOGRU");
    EXPECT_FALSE(PanelOpen());
}

}  // namespace
