#include "scenes/OffenderScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/OffenderController.h"
#include "game/flow/OffenderSelector.h"
#include "scenes/Dialog.h"
#include "scenes/LevelTable.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float CardScale = 0.75f;  // the cards are 360×480 px
constexpr Vec2 CardSize{360 * CardScale, 480 * CardScale};
constexpr float TitleHeight = 150;
constexpr float HintHeight = 64;
constexpr float LineUpTop = 265, LineUpBottom = 100;  // below the hint, above the lower edge
constexpr float RowBelowMiddle = 40;

/// Child 0: the card with the suspect's name on its plate; child 1: the button over it.
void SuspectCard(engine::Transform* parent, const SuspectEntry& suspect) {
    GameObject& root = SceneKit::UiObject("Suspect_" + suspect.id, parent, CardSize);
    GameObject& card = SceneKit::FullRect("Card", &root.transform);
    SceneKit::AddImage(card, engine::Resources::LoadSprite("Images/" + suspect.card)).raycastTarget = false;
    SceneKit::Label("Name", &card.transform, suspect.name, 28, {272 * CardScale, 92 * CardScale},
                    {0, (240 - 398) * CardScale});
    GameObject& buttonObject = SceneKit::FullRect("SuspectButton_" + suspect.id, &root.transform);
    SceneKit::AddImage(buttonObject, nullptr, engine::Color::Clear());
    buttonObject.AddComponent<engine::Button>();
    root.AddComponent<OffenderSelector>().levelId = suspect.levelId;
}

/// The culprit stays in sight: their portrait beside the card that tells the ending in words.
GameObject& EndingCard(engine::Transform* canvas, const SuspectEntry& culprit) {
    GameObject& root = SceneKit::FullRect("SuccessDialog", canvas);
    SceneKit::AddImage(root, nullptr, {SceneKit::Ink.r, SceneKit::Ink.g, SceneKit::Ink.b, 0.55f});  // takes the clicks
    // Side by side, smaller where the screen is narrower; above one another on a portrait screen.
    GameObject& ending = SceneKit::FitInto("Ending", root, {1560, 700});
    SceneKit::PortraitPlacement(ending, {}, {1080, 1240});
    GameObject& portrait = SceneKit::UiObject("Culprit", &ending.transform, CardSize * 1.3f, {-560, -10});
    SceneKit::PortraitPlacement(portrait, {0, 380}, CardSize * 1.3f);
    SceneKit::AddImage(portrait, engine::Resources::LoadSprite("Images/" + culprit.card)).raycastTarget = false;
    SceneKit::Label("Name", &portrait.transform, culprit.name, 28 * 1.3f, {272 * CardScale * 1.3f, 92 * CardScale * 1.3f},
                    {0, (240 - 398) * CardScale * 1.3f});
    GameObject& panel = SceneKit::Panel("Panel", &ending.transform, {1040, 660}, {240, -10});
    SceneKit::PortraitPlacement(panel, {0, -250}, {1040, 660});
    SceneKit::Header("Title", &panel.transform, SceneKit::TextById("offenderFoundTitle"), {640, 130}, {0, 330});
    SceneKit::Label("Message", &panel.transform, SceneKit::TextById("offenderFoundText"), 40, {920, 400}, {0, 20});
    SceneKit::Label("Hint", &panel.transform, SceneKit::TextById("tapToContinue"), 30, {920, 60}, {0, -270});
    return root;
}

}  // namespace

void BuildOffenderScene(engine::Scene& /*scene*/) {
    SceneKit::AddSceneBasics(SceneKit::Ink);
    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    SceneKit::Background(&canvas.transform, "bg_offender_select");
    SceneKit::TopTitle("Title", &canvas.transform, SceneKit::TextById("offenderSelectTitle"), {760, TitleHeight}, 110);
    // Ink on the pale wall: white would vanish under the spotlight.
    GameObject& hint = SceneKit::Label("Hint", &canvas.transform, SceneKit::TextById("offenderSelectHint"), 42,
                                       {1200, HintHeight}, {0, -225}, SceneKit::Ink, {0.5f, 1});
    SceneKit::PortraitPlacement(hint, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -SceneKit::BelowTopTitle(TitleHeight)}, {-60, HintHeight}});
    SceneKit::AddHomeButton(&canvas.transform);

    // One row where it fits, below the hint; rows of three or two where the screen is narrower.
    GameObject& area = SceneKit::ContentArea("LineUpArea", &canvas.transform, {60, LineUpTop, 60, LineUpBottom},
                                             {40, SceneKit::BelowTopTitle(TitleHeight) + HintHeight + 20, 40, 20});
    auto& flow = SceneKit::AnswerFlow("LineUp", area, CardSize, {300 - CardSize.x, 30}, {20, 20}, CardSize.x);
    // A single row stands a little below the screen's middle, as high as on a 1920 × 1080 screen.
    const float spare = SceneKit::ReferenceResolution.y - LineUpTop - LineUpBottom - CardSize.y;
    flow.alignment.Edit().y = (SceneKit::ReferenceResolution.y / 2 - RowBelowMiddle - CardSize.y / 2 - LineUpBottom) / spare;
    for (const SuspectEntry& suspect : Suspects().suspects) SuspectCard(&flow.transform, suspect);

    Dialog failure = BuildDialog("FailureDialog", &canvas.transform, SceneKit::TextById("offenderWrongTitle"),
                                 SceneKit::TextById("offenderWrongText"), false);
    const SuspectEntry* culprit = nullptr;
    for (const SuspectEntry& suspect : Suspects().suspects) culprit = suspect.levelId == Suspects().offenderLevelId ? &suspect : culprit;
    GameObject& success = EndingCard(&canvas.transform, culprit ? *culprit : SuspectEntry{});
    failure.root->SetActive(false);
    success.SetActive(false);

    GameObject& judge = GameObject::Create(OffenderController::ObjectName);
    judge.AddComponent<engine::AudioSource>();
    auto& controller = judge.AddComponent<OffenderController>();
    controller.offenderId = Suspects().offenderLevelId;
    controller.successDialog = &success;
    controller.failureDialog = failure.root;
    controller.successAudio = engine::Resources::LoadAudioClip("Audio/Sounds/success");
    controller.failureAudio = engine::Resources::LoadAudioClip("Audio/Sounds/failure");
}
