#include "scenes/OffenderScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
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

/// Child 0: the card with the suspect's name on its plate; child 1: the button over it.
void SuspectCard(engine::Transform* parent, const SuspectEntry& suspect, Vec2 position) {
    GameObject& root = SceneKit::UiObject("Suspect_" + suspect.id, parent, CardSize, position);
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
    GameObject& portrait = SceneKit::UiObject("Culprit", &root.transform, CardSize * 1.3f, {-560, -10});
    SceneKit::AddImage(portrait, engine::Resources::LoadSprite("Images/" + culprit.card)).raycastTarget = false;
    SceneKit::Label("Name", &portrait.transform, culprit.name, 28 * 1.3f, {272 * CardScale * 1.3f, 92 * CardScale * 1.3f},
                    {0, (240 - 398) * CardScale * 1.3f});
    GameObject& panel = SceneKit::Panel("Panel", &root.transform, {1040, 660}, {240, -10});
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
    SceneKit::Header("Title", &canvas.transform, SceneKit::TextById("offenderSelectTitle"), {760, 150}, {0, -110},
                     {0.5f, 1});
    // Ink on the pale wall: white would vanish under the spotlight.
    SceneKit::Label("Hint", &canvas.transform, SceneKit::TextById("offenderSelectHint"), 42, {1200, 64}, {0, -225},
                    SceneKit::Ink, {0.5f, 1});
    SceneKit::AddHomeButton(&canvas.transform);

    const auto& suspects = Suspects().suspects;
    GameObject& lineUp = SceneKit::UiObject("LineUp", &canvas.transform, {1860, 420}, {0, -40});
    for (size_t i = 0; i < suspects.size(); ++i) {
        const float column = static_cast<float>(i) - (static_cast<float>(suspects.size()) - 1) / 2;
        SuspectCard(&lineUp.transform, suspects[i], {column * 300, 0});
    }

    Dialog failure = BuildDialog("FailureDialog", &canvas.transform, SceneKit::TextById("offenderWrongTitle"),
                                 SceneKit::TextById("offenderWrongText"), false);
    const SuspectEntry* culprit = nullptr;
    for (const SuspectEntry& suspect : suspects) culprit = suspect.levelId == Suspects().offenderLevelId ? &suspect : culprit;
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
