#include "scenes/ColoringFlow.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/board/ColorPalette.h"
#include "game/flow/BackButton.h"
#include "game/flow/InLevelProgressDialog.h"
#include "game/flow/InLevelTutorial.h"
#include "game/flow/TutorialShowUp.h"
#include "scenes/Dialog.h"
#include "scenes/SceneKit.h"

using engine::GameObject;

namespace {

constexpr float ShowUpSeconds = 3.0f;  // the board takes about 2.7 s to build
constexpr float SecondLineSeconds = 7.5f;

std::shared_ptr<engine::AnimatorController> OneState(const std::string& name, std::shared_ptr<engine::AnimationClip> clip) {
    auto states = std::make_shared<engine::AnimatorController>();
    clip->name = name;
    states->AddState(name, clip);
    return states;
}

}  // namespace

void AddLeaveLevelFlow(GameObject& backButton, engine::Transform* canvas, ColorPalette* palette) {
    Dialog dialog = BuildDialog("InLevelProgressDialog", canvas, SceneKit::TextById("exitLevelDialogTitle"),
                                SceneKit::TextById("exitLevelDialogText"), true);
    auto& leave = dialog.root->AddComponent<InLevelProgressDialog>();
    leave.confirmButton = dialog.confirm;
    leave.cancelButton = dialog.cancel;
    dialog.root->SetActive(false);
    auto& back = backButton.AddComponent<BackButton>();
    back.progressDialog = dialog.root;
    back.palette = palette;
}

void AddInLevelTutorial(engine::Transform* canvas) {
    GameObject& holder = SceneKit::FullRect("TutorialShowUp", canvas);
    auto showUp = std::make_shared<engine::AnimationClip>();
    showUp->length = ShowUpSeconds;
    showUp->AddEvent(ShowUpSeconds, "ShowTutorialIfNeeded");
    auto& timing = holder.AddComponent<engine::Animator>();
    timing.controller = OneState("ShowUp", showUp);
    timing.controller->defaultState = "ShowUp";

    GameObject& music = GameObject::Create("TutorialMusic", &holder.transform);
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = engine::Resources::LoadAudioClip("Audio/Sounds/tutorial_music");
    source.loop = true;
    source.playOnAwake = true;
    source.SetVolume(0.35f);
    music.SetActive(false);

    // Upper middle, clear of the palette, the tools and the board's centre.
    GameObject& tutorial = SceneKit::Panel("InLevelTutorial", &holder.transform, {900, 230}, {0, -150});
    tutorial.transform.anchorMin = tutorial.transform.anchorMax = {0.5f, 1};
    tutorial.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    SceneKit::Label("Line1", &tutorial.transform, SceneKit::TextById("tutorial1"), 36, {820, 180});
    SceneKit::Label("Line2", &tutorial.transform, SceneKit::TextById("tutorial2"), 36, {820, 180});
    auto lines = std::make_shared<engine::AnimationClip>();
    lines->length = SecondLineSeconds + 9;
    lines->AddTrack("", engine::AnimatedProperty::Alpha, {{0, 0}, {0.5f, 1}, {lines->length - 0.5f, 1}, {lines->length, 0}});
    lines->AddTrack("Line1", engine::AnimatedProperty::Active, {{0, 1}, {SecondLineSeconds, 0}});
    lines->AddTrack("Line2", engine::AnimatedProperty::Active, {{0, 0}, {SecondLineSeconds, 1}});
    lines->AddTrack("", engine::AnimatedProperty::Active, {{0, 1}, {lines->length, 0}});
    lines->AddEvent(SecondLineSeconds, "Play2ndTutorialSound");
    auto& animator = tutorial.AddComponent<engine::Animator>();
    animator.controller = OneState(InLevelTutorial::StateName, lines);
    animator.SetEnabled(false);
    tutorial.AddComponent<InLevelTutorial>();
    tutorial.SetActive(false);

    auto& show = holder.AddComponent<TutorialShowUp>();
    show.tutorial = &tutorial;
    show.backgroundMusic = &music;
}
