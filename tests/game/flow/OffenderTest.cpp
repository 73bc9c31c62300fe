/*
 * Checks the picking of a suspect by calling the controller directly and then moving the host's
 * clock in measured slices. OpenSuspects has to run first in a test: it builds the scene, finishes
 * the regular levels and fills in the controller pointer. Results are read from which dialog can
 * be found, which clip the narrator holds, and what GameData and the save file contain.
 */
#include "FlowFixture.h"

#include "game/flow/Narrator.h"
#include "game/flow/OffenderController.h"

namespace {

class Offender : public FlowTest {
protected:
    void OpenSuspects() {
        DefineScene(SceneNames::OffenderSelect, [] {
            auto& object = engine::GameObject::Create(OffenderController::ObjectName);
            object.AddComponent<engine::AudioSource>();
            auto& controller = object.AddComponent<OffenderController>();
            // Makes 2 the right answer, so the tests use 0 and 1 as wrong picks.
            controller.offenderId = 2;
            auto& success = engine::GameObject::Create("SuccessDialog");
            auto& failure = engine::GameObject::Create("FailureDialog");
            // Both dialogs start inactive because the two Shown helpers count a dialog as hidden
            // when Find does not return it.
            success.SetActive(false);
            failure.SetActive(false);
            controller.successDialog = &success;
            controller.failureDialog = &failure;
            controller.successAudio = SilentClip(1, "success");
            controller.failureAudio = SilentClip(1, "failure");
        });
        Open(SceneNames::Home);
        FinishRegularLevels();
        host.world.Loader().LoadScene(SceneNames::OffenderSelect);
        host.Step(2);
        // Looked up only after the load has had its frames, since the object does not exist until
        // the scene is built.
        controller = engine::GameObject::Find(OffenderController::ObjectName)->GetComponent<OffenderController>();
    }
    bool FailureShown() const { return engine::GameObject::Find("FailureDialog") != nullptr; }
    bool SuccessShown() const { return engine::GameObject::Find("SuccessDialog") != nullptr; }

    OffenderController* controller = nullptr;
};

TEST_F(Offender, TheSceneOpensWithTheNarratorsIntro) {
    OpenSuspects();
    EXPECT_EQ(NarratorClip(), "offenderSelectIntro");
}

TEST_F(Offender, AWrongPickShowsTheFailureForHalfASecondPlusTheLineThenAllowsAnother) {
    OpenSuspects();
    controller->CheckSelectedOffender(0);
    EXPECT_TRUE(FailureShown());
    controller->CheckSelectedOffender(2);  // ignored while busy
    // Stops 0.02 s short of the expected end; the 0.04 s below then lands 0.02 s past it, so the
    // two sets of checks bracket the moment the dialog closes.
    host.Advance(0.5 + narratorSeconds - 0.02);
    EXPECT_TRUE(FailureShown());
    EXPECT_FALSE(SuccessShown());
    host.Advance(0.04);
    EXPECT_FALSE(FailureShown());
    EXPECT_FALSE(controller->isBusySelecting);
    controller->CheckSelectedOffender(1);
    EXPECT_TRUE(FailureShown());
}

TEST_F(Offender, TheRightPickWaitsForTheLineThenMarksSavesAndOpensTheBonusLevels) {
    OpenSuspects();
    controller->CheckSelectedOffender(2);
    EXPECT_FALSE(SuccessShown());  // waits for the end of the frame
    host.Step();
    EXPECT_TRUE(SuccessShown());
    controller->CheckSelectedOffender(0);
    host.Step();
    EXPECT_FALSE(FailureShown());
    host.Advance(1.5 - 0.02);
    EXPECT_NE(NarratorClip(), "offenderFound");
    host.Advance(0.04);
    EXPECT_EQ(NarratorClip(), "offenderFound");
    // Leaving the single frames aside, 1.48 + 0.04 puts the clock at 1.52 s, and this moves it to
    // narratorSeconds + 1.46. The line began at about 1.5 s, so some 0.04 s of it is left and
    // nothing may be marked yet.
    host.Advance(narratorSeconds - 0.06);
    EXPECT_FALSE(GameData::IsOffenderSelected());
    host.Advance(0.06);
    EXPECT_TRUE(GameData::IsOffenderSelected());
    // Saved at once, so the home screen's next read of the file keeps the pick.
    EXPECT_EQ(SaveFileText(),
              R"({"levelsAreFinished":[true,true,true,false],"offenderWasSelected":true,"bonusIntroWasPlayed":false})");
    EXPECT_TRUE(host.RunUntil([&] { return Active() == SceneNames::LevelSelectWithBonuses; }, 1));
    EXPECT_EQ(builds[SceneNames::LevelSelectWithBonuses], 1);
}

TEST_F(Offender, ATapOnceTheLineHasBegunCutsEitherAnswerShort) {
    OpenSuspects();
    controller->CheckSelectedOffender(0);
    host.Click({960, 540});  // during the half-second pause: the line has not begun yet
    host.Advance(0.5 + 0.1);
    EXPECT_TRUE(FailureShown());
    EXPECT_EQ(NarratorClip(), "offenderWrong");
    host.Click({960, 540});
    host.Step();
    EXPECT_FALSE(FailureShown());
    EXPECT_FALSE(Narrator::Source()->IsPlaying());
    EXPECT_FALSE(controller->isBusySelecting);

    controller->CheckSelectedOffender(2);
    host.Advance(1.5 + 0.1);
    EXPECT_EQ(NarratorClip(), "offenderFound");
    // A key cuts the line short just as the click did above, so the pick is marked a frame later
    // instead of at the line's end.
    host.KeyPress(engine::Key::Space);
    host.Step();
    EXPECT_TRUE(GameData::IsOffenderSelected());
    EXPECT_TRUE(host.RunUntil([&] { return Active() == SceneNames::LevelSelectWithBonuses; }, 1));
}

TEST_F(Offender, AMissingNarratorLineDoesNotHoldTheSequenceUp) {
    OpenSuspects();
    engine::GameObject::Find(SpeakingZumi::ObjectName)->GetComponent<SpeakingZumi>()->offenderWrong = nullptr;
    controller->CheckSelectedOffender(0);
    // Covers the half-second pause and 0.1 s more, so this fails if a missing clip still costs the
    // length of a line.
    host.Advance(0.6);
    EXPECT_FALSE(FailureShown());
    EXPECT_FALSE(controller->isBusySelecting);
}

}  // namespace
