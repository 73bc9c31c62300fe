#include "scenes/OpeningScene.h"

#include "core/Tamble.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framing/Jingle.h"
#include "framing/JingleAnimationCallback.h"
#include "game/flow/MusicPlayer.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/ScreenCheck.h"
#include "game/progress/GameDataManager.h"
#include "scenes/LevelTable.h"
#include "scenes/OptionsOverlay.h"
#include "scenes/SceneKit.h"
#include "scenes/TestPanel.h"

using engine::GameObject;

namespace {

constexpr const char* JingleSound = "Audio/Sounds/jingle";
constexpr const char* JingleBackground = "bg_home";

// The logo grows in with a little overshoot, holds while the jingle sounds, and ends with it.
std::shared_ptr<engine::AnimatorController> JingleStates(float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = Orvane::Animations::Jingle::StateName;
    clip->length = length;
    clip->AddTrack("", engine::AnimatedProperty::Alpha, {{0, 0}, {0.5f, 1}, {length - 0.4f, 1}, {length, 0}});
    clip->AddScale("", {{0, {0.3f, 0.3f}}, {0.6f, {1.08f, 1.08f}}, {0.9f, {1, 1}}});
    clip->AddEvent(length, "JingleComplete_Callback");
    auto states = std::make_shared<engine::AnimatorController>();
    states->AddState(clip->name, clip);
    return states;
}

void BuildJingle() {
    GameObject& canvas = SceneKit::AddScreenCanvas("Jingle", 0, false);
    canvas.AddComponent<engine::AudioSource>();
    auto& jingle = canvas.AddComponent<Orvane::Animations::Jingle>();
    // Sound and animation are made when the jingle plays, after the first frame.
    jingle.soundPath = JingleSound;
    jingle.makeStates = JingleStates;
    SceneKit::Background(&canvas.transform, JingleBackground);

    // Smaller where the screen is narrower than the logo.
    GameObject& frame = SceneKit::FitInto("JingleFrame", SceneKit::FullRect("JingleArea", &canvas.transform), {1160, 520});
    GameObject& logo = SceneKit::UiObject("JingleLogo", &frame.transform, {1100, 360}, {0, 60});
    logo.AddComponent<engine::CanvasGroup>().alpha = 0;
    SceneKit::Header("Title", &logo.transform, SceneKit::TextById("gameTitle"), {1000, 220}, {0, 40});
    SceneKit::Label("Case", &logo.transform, SceneKit::TextById("caseTitle"), 56, {1000, 90}, {0, -130});
    logo.AddComponent<engine::Animator>();
    logo.AddComponent<Orvane::Animations::JingleAnimationCallback>();
}

// One loop for the story's screens and another for the board; the opening has the jingle.
void BuildMusic() {
    auto& music = GameObject::Create(MusicPlayer::ObjectName).AddComponent<MusicPlayer>();
    for (const char* scene : {SceneNames::Home, SceneNames::Intro, SceneNames::LevelSelect, SceneNames::OffenderSelect,
                              SceneNames::LevelSelectWithBonuses}) {
        music.sceneMusic[scene] = "Audio/Music/music_home";
    }
    music.sceneMusic[SceneNames::Coloring] = "Audio/Music/music_board";
}

}  // namespace

void BuildOpeningScene(engine::Scene& /*scene*/) {
    SceneKit::AddMainCamera(SceneKit::Cream);
    SceneKit::AddEventSystem();

    GameObject& core = GameObject::Create("Tamble");
    core.AddComponent<Orvane::Core::Tamble>().applicationConfig = Orvane::Core::ApplicationConfig::LoadAsset();

    auto& manager = GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
    manager.levelCount = static_cast<int>(Levels().size());
    manager.bonusLevels = BonusLevelCount();

    BuildTestPanel();
    // Connected with the core's page messages, so none of those arrives before its handler.
    ScreenCheck::AnswerHostPage();
    BuildOptionsOverlay();  // after the core: a stored sign-in starts at once with its client
    BuildMusic();
    BuildJingle();
}

OpeningAssets OpeningSceneAssets() { return {{SceneKit::UiImagePath(JingleBackground)}, {JingleSound}}; }
