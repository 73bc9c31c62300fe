/*
 * Lays out the home screen under one canvas and then hands the parts that change to a
 * HomeScreenController. Both sets of main buttons, the login warning, the cloud notices and two
 * dialogs are built up front, so the controller has objects to switch and none to create. A part
 * with a PortraitPlacement call has two layouts, and moving it means checking both.
 */
#include "scenes/HomeScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/HomeScreenController.h"
#include "game/flow/RotatingCircle.h"
#include "scenes/Dialog.h"
#include "scenes/SceneKit.h"

using engine::GameObject;

namespace {
constexpr engine::Vec2 TitleBlock{780, 270};
}  // namespace

void BuildHomeScene(engine::Scene& /*scene*/) {
    SceneKit::AddSceneBasics(SceneKit::Cream);
    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    SceneKit::Background(&canvas.transform, "bg_home");
    // The game's name in the upper left corner; on a portrait screen below the options, across it.
    GameObject& titleArea = SceneKit::UiObject("TitleArea", &canvas.transform, TitleBlock, {450, -170}, {0, 1});
    SceneKit::PortraitPlacement(titleArea, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -SceneKit::CornerRowBottom}, {-60, TitleBlock.y}});
    GameObject& title = SceneKit::FitInto("TitleBlock", titleArea, TitleBlock);
    // Name and case title fill TitleBlock's height of 270 exactly: the name runs from 135 down to
    // -55, the case title from -65 to -135. A taller line needs a taller block.
    SceneKit::Header("Title", &title.transform, SceneKit::TextById("gameTitle"), {780, 190}, {0, 40});
    SceneKit::Label("Case", &title.transform, SceneKit::TextById("caseTitle"), 44, {780, 70}, {0, -100});

    // Each set of buttons has its own full-screen parent, so a whole set can be shown or hidden by
    // switching one object.
    GameObject& withoutState = SceneKit::FullRect("ScreenButtonsWithoutState", &canvas.transform);
    engine::Button& newGame1 =
        SceneKit::TextButton("NewGameButton1", &withoutState.transform, SceneKit::TextById("newGame"), {560, 200}, {-40, -20});
    SceneKit::PortraitPlacement(newGame1.gameObject, {0, -20}, {560, 200});
    GameObject& withState = SceneKit::FullRect("ScreenButtonsWithState", &canvas.transform);
    engine::Button& continueGame = SceneKit::TextButton("ContinueButton", &withState.transform,
                                                        SceneKit::TextById("continue"), {560, 200}, {-40, 100});
    engine::Button& newGame2 = SceneKit::TextButton("NewGameButton2", &withState.transform,
                                                    SceneKit::TextById("newGame"), {560, 200}, {-40, -140}, false);
    // Portrait drops the offset of -40 and centres the buttons; their heights stay, with 40
    // between Continue (down to 0) and New Game (up from -40).
    SceneKit::PortraitPlacement(continueGame.gameObject, {0, 100}, {560, 200});
    SceneKit::PortraitPlacement(newGame2.gameObject, {0, -140}, {560, 200});

    // The lower edge is at 230, which leaves 30 above the Continue button's top at 200.
    GameObject& warning = SceneKit::Panel("LoginWarning", &canvas.transform, {700, 200}, {-40, 330});
    SceneKit::PortraitPlacement(warning, {0, 330}, {560, 200});
    GameObject& warningText = SceneKit::FullRect("Text", &warning.transform);
    warningText.transform.sizeDelta = {-80, -40};
    SceneKit::AddText(warningText, SceneKit::TextById("loginWarning"), 30);
    warning.SetActive(false);

    // While the cloud slot is asked, and when it cannot be read.
    // Beside the answers, or below them on a screen taller than wide.
    GameObject& cloudWait = SceneKit::UiObject("CloudWait", &canvas.transform, {620, 260}, {560, -330});
    // In portrait the notice moves under the buttons: its top is at -320, and the lower New Game
    // button ends at -240.
    SceneKit::PortraitPlacement(cloudWait, {0, -450}, {560, 260});
    GameObject& spinner = SceneKit::UiObject("CloudSpinner", &cloudWait.transform, {150, 150}, {0, 40});
    SceneKit::AddImage(spinner, SceneKit::UiSprite("palette_selection"), SceneKit::Secondary).raycastTarget = false;
    spinner.AddComponent<RotatingCircle>().speed = 180;
    // 620 is the block's landscape width. In portrait the block is only 560 wide, less than the
    // label's own 600, so the label has to follow its parent.
    SceneKit::StretchAcross(
        SceneKit::Label("Text", &cloudWait.transform, SceneKit::TextById("cloudWait"), 34, {600, 70}, {0, -90}), 620);
    GameObject& cloudRetry = SceneKit::Panel("CloudRetry", &canvas.transform, {640, 360}, {560, -300});
    SceneKit::PortraitPlacement(cloudRetry, {0, -440}, {560, 360});
    SceneKit::StretchAcross(
        SceneKit::Label("Text", &cloudRetry.transform, SceneKit::TextById("cloudRetryText"), 32, {580, 130}, {0, 85}), 640);
    engine::Button& retry = SceneKit::TextButton("CloudRetryButton", &cloudRetry.transform,
                                                 SceneKit::TextById("cloudRetry"), {480, 170}, {0, -70}, false);

    // The dialogs come after the canvas's other children, so they are drawn over the buttons and
    // notices.
    Dialog dialog = BuildDialog("ProgressDialog", &canvas.transform, SceneKit::TextById("newGameDialogTitle"),
                                SceneKit::TextById("newGameDialogText"), true, true);

    Dialog merge = BuildDialog("MergeDialog", &canvas.transform, SceneKit::TextById("mergeDialogTitle"),
                               SceneKit::TextById("mergeDialogText"), true);

    // The fields are filled only after AddComponent returns, so code the controller runs while
    // being added can't count on them.
    auto& home = GameObject::Create("HomeScreenController").AddComponent<HomeScreenController>();
    home.loginWarningGO = &warning;
    home.screenButtonsWithState = &withState;
    home.screenButtonsWithoutState = &withoutState;
    home.newGameButton1 = &newGame1;
    home.newGameButton2 = &newGame2;
    home.continueGameButton = &continueGame;
    home.progressDialog = dialog.root;
    home.progressConfirmButton = dialog.confirm;
    home.progressCancelButton = dialog.cancel;
    home.cloudWaitGO = &cloudWait;
    home.cloudRetryGO = &cloudRetry;
    home.cloudRetryButton = &retry;
    home.mergeDialog = merge.root;
    home.mergeConfirmButton = merge.confirm;
    home.mergeCancelButton = merge.cancel;
}
