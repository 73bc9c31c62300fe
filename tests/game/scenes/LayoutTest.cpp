// Every screen and dialog of the real game, headless, at every screen shape a child's device has:
// what a child taps is on screen, apart from other controls and a finger's size; no text leaves its
// box; the board framed whole keeps clear of the painting controls and the tutorial caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/ScenarioRunner.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/PersistentData.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/flow/ScreenCheck.h"
#include "game/progress/GameData.h"
#include "options/Options.h"
#include "options/User.h"
#include "scenes/BuildList.h"
#include "support/TempFolder.h"

namespace {

struct Shape {
    int width, height;
    float deviceScale;
};

// Monitors (16:9), tablets (4:3, one at double density, 16:10), a wide phone, portrait screens, an
// odd square; windows of the desktop program, so at the density the platform reports.
const Shape kShapes[] = {{1920, 1080, 1}, {1280, 720, 1}, {1024, 768, 1}, {2048, 1536, 2}, {1280, 800, 1},
                         {2340, 1080, 1}, {1080, 1920, 1}, {390, 844, 1}, {800, 600, 1}, {1000, 1000, 1}};

// A logical pixel is 1/160 inch; the device scale counts screen pixels per logical pixel.
float PixelsPerMillimetre(float deviceScale) { return 160 / 25.4f * deviceScale; }

// The whole game from the jingle to the bonus levels, with a check on each screen on the way.
const char* kTour = R"(
check jingle
wait 0.5
click-centre
wait-scene "1 Home" 3
wait 0.6
check home-first-time
tap NewGameButton1
wait-scene "2 Intro" 3
wait 1
check intro
click-centre
wait 0.5
click-centre
wait 0.5
click-centre
wait-scene "2 LevelSelect" 3
wait 0.6
check level-select
tap Level0Button
wait-scene "3 Coloring" 3
wait 3.6
expect-active InLevelTutorial
board-framed
check board-with-tutorial
board-moving
tap BackButton
wait 0.5
expect-active InLevelProgressDialog
check leave-dialog
tap NoButton
wait 0.3
key T
key O
key G
key R
key U
wait-active TestPanel 1
tap EndLevelButton
key T
wait 2.2
check reveal
wait 4
expect-active SuccessPanel
check success-card
wait 1
click-centre
wait-scene "2 LevelSelect" 5
wait 0.6
tap HomeButton
wait-scene "1 Home" 5
wait 0.6
check home-with-saved-game
tap NewGameButton2
wait 0.5
expect-active ProgressDialog
check reset-dialog
tap NoButton
wait 0.3
tap OptionsOpener
wait 0.3
expect-active OptionsMenu
check options-menu
tap MenuUserButton
wait 0.3
expect-active OptionsGate
check options-parental-gate
options-account
wait 0.3
expect-active OptionsUser
check options-sign-in-form
signed-in
check options-signed-in
tap OptionsOpener
wait 0.3
tap MenuSoundButton
wait 0.3
expect-active OptionsSound
check options-sound
tap OptionsOpener
wait 0.3
tap OptionsOpener
wait 0.3
finish-regular-levels
tap ContinueButton
wait-scene "4 OffenderSelect" 3
wait 3
check line-up
tap SuspectButton_zajic
wait-active FailureDialog 1
wait 0.5
check line-up-wrong
wait 12
tap SuspectButton_liska
wait-active SuccessDialog 2
wait 0.5
check line-up-right
wait-scene "5 LevelSelectWithBonuses" 20
wait 0.6
check bonus-intro
wait 15
check bonus-level-select
)";

TEST(Layout, EveryScreenFitsEveryShape) {
    std::vector<std::string> problems;
    for (const Shape& shape : kShapes) {
        engine::Log::SetConsoleEnabled(false);
        GameData::ResetForTests();
        TempFolder folder;
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        engine::Resources::SetRoot(PD_ASSETS_DIR);
        {
            engine::TestHost host({shape.width, shape.height});
            host.backend.SetPixelsPerMillimetre(PixelsPerMillimetre(shape.deviceScale));
            RegisterGameScenes(host.world);
            host.world.Loader().LoadScene(0);
            bool boardFramed = false;
            engine::ScenarioRunner runner(host);
            runner.AddCommand("check", [&](const std::vector<std::string>& a) {
                host.Step();  // laid out for this frame
                const std::string screen = a.empty() ? "?" : a[0];
                for (const std::string& problem : ScreenCheck::Run(boardFramed).layout.problems)
                    problems.push_back(std::to_string(shape.width) + "×" + std::to_string(shape.height) + " " + screen +
                                       ": " + problem);
                return std::string();
            });
            runner.AddCommand("click-centre", [&](const std::vector<std::string>&) {
                host.Click({shape.width / 2.f, shape.height / 2.f});
                return std::string();
            });
            runner.AddCommand("board-framed", [&](const std::vector<std::string>&) {
                boardFramed = true;
                return std::string();
            });
            runner.AddCommand("board-moving", [&](const std::vector<std::string>&) {
                boardFramed = false;
                return std::string();
            });
            runner.AddCommand("signed-in", [&](const std::vector<std::string>&) {
                engine::GameObject* panel = engine::GameObject::Find("OptionsUser");
                auto* user = panel ? panel->GetComponent<Orvane::Options::User>() : nullptr;
                if (!user) return std::string("no sign-in panel");
                user->UserSignedIn(true);
                if (user->textUser) user->textUser->text = "detektiv.zumi";
                host.Step();
                return std::string();
            });
            runner.AddCommand("options-account", [&](const std::vector<std::string>&) {
                auto* options = Orvane::Options::Options::Instance();
                if (!options) return std::string("no options overlay");
                options->ChangeState(Orvane::Options::MenuState::User);  // as a parent past the gate
                return std::string();
            });
            runner.AddCommand("finish-regular-levels", [&](const std::vector<std::string>&) {
                for (size_t i = 0; i + 2 < GameData::savedData->levelsAreFinished.size(); ++i)
                    GameData::savedData->levelsAreFinished[i] = true;
                return std::string();
            });
            const bool ran = runner.RunText(kTour, "layout tour");
            EXPECT_TRUE(ran) << shape.width << "×" << shape.height << ": " << runner.Failure();
        }
        engine::Services::Reset();
        GameData::ResetForTests();
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

}  // namespace
