#include "scenes/ColoringFlow.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/Image.h"
#include "game/board/ColorPalette.h"
#include "game/flow/BackButton.h"
#include "game/flow/CaptionPlacement.h"
#include "game/flow/InLevelProgressDialog.h"
#include "game/flow/InLevelTutorial.h"
#include "game/flow/TutorialShowUp.h"
#include "scenes/Dialog.h"
#include "scenes/SceneKit.h"

using engine::GameObject;

namespace {

constexpr float ShowUpSeconds = 3.0f;  // the board takes about 2.7 s to build
constexpr engine::Vec2 CaptionSize{1000, 240};
constexpr float CaptionMiddleFromTop = 150;
constexpr float CaptionRightRoom = 436;      // clear of the tools and the right corner
constexpr float CaptionTopInPortrait = 460;  // below the corner buttons and the row of tools
// The narrator's lines last about 9.6 s and 10.3 s: the second waits for the first to end.
constexpr float SecondLineSeconds = 10.0f;
constexpr float SecondLineHoldSeconds = 11.0f;

std::shared_ptr<engine::AnimatorController> OneState(const std::string& name, std::shared_ptr<engine::AnimationClip> clip) {
    auto states = std::make_shared<engine::AnimatorController>();
    clip->name = name;
    states->AddState(name, clip);
    return states;
}

/// One line of the tutorial: the tool it speaks of, and its words beside it.
void TutorialLine(GameObject& tutorial, const char* name, const char* tool, const char* textId) {
    GameObject& line = SceneKit::FullRect(name, &tutorial.transform);
    GameObject& picture = SceneKit::UiObject("Tool", &line.transform, {150, 150}, {-390, 0});
    SceneKit::AddImage(picture, SceneKit::UiSprite(tool)).raycastTarget = false;
    SceneKit::Label("Text", &line.transform, SceneKit::TextById(textId), 38, {720, 200}, {90, 0});
}

}  // namespace

void AddLeaveLevelFlow(GameObject& backButton, engine::Transform* canvas, ColorPalette* palette) {
    Dialog dialog = BuildDialog("InLevelProgressDialog", canvas, SceneKit::TextById("exitLevelDialogTitle"),
                                SceneKit::TextById("exitLevelDialogText"), true, true);
    auto& leave = dialog.root->AddComponent<InLevelProgressDialog>();
    leave.confirmButton = dialog.confirm;
    leave.cancelButton = dialog.cancel;
    dialog.root->SetActive(false);
    auto& back = backButton.AddComponent<BackButton>();
    back.progressDialog = dialog.root;
    back.palette = palette;
}

GameObject& AddInLevelTutorial(engine::Transform* canvas, GameObject& palette) {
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

    // At the top between the palette and the tools, or below the tools on a screen taller than
    // wide; smaller where that room is narrow. The board is framed clear of it, and it takes the
    // taps on it, so none paints a square under it.
    GameObject& area = SceneKit::UiObject("TutorialArea", &holder.transform, CaptionSize, {0, -CaptionMiddleFromTop}, {0.5f, 1});
    auto& placement = area.AddComponent<CaptionPlacement>();
    placement.palette = &palette;
    placement.rightRoom = CaptionRightRoom;
    placement.middleFromTop = CaptionMiddleFromTop;
    placement.size = CaptionSize;
    placement.portrait = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -CaptionTopInPortrait}, {-60, CaptionSize.y}};
    GameObject& fit = SceneKit::FullRect("TutorialFit", &area.transform);
    fit.AddComponent<engine::FlowGroup>().cellSize = CaptionSize;
    GameObject& tutorial = SceneKit::Panel("InLevelTutorial", &fit.transform, CaptionSize);
    tutorial.AddComponent<engine::CanvasGroup>();
    TutorialLine(tutorial, "Line1", "tool_brush", "tutorial1");
    TutorialLine(tutorial, "Line2", "tool_bucket", "tutorial2");
    auto lines = std::make_shared<engine::AnimationClip>();
    lines->length = SecondLineSeconds + SecondLineHoldSeconds;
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
    return tutorial;
}
