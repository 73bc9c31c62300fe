#include "scenes/IntroScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/flow/Introduction.h"
#include "game/flow/RotatingCircle.h"
#include "game/flow/TypingScript.h"
#include "scenes/SceneKit.h"

using engine::GameObject;

namespace {

GameObject& Screen(engine::Transform* screens, int index, const char* textId) {
    GameObject& screen = SceneKit::FullRect("IntroScreen" + std::to_string(index + 1), screens);
    GameObject& card = SceneKit::Panel("Card", &screen.transform, {1240, 420}, {0, -90});
    GameObject& text = SceneKit::Label("Text", &card.transform, SceneKit::TextById(textId), 58, {1100, 320});
    text.AddComponent<TypingScript>().pauseTime = 0.035f;
    screen.SetActive(false);
    return screen;
}

}  // namespace

void BuildIntroScene(engine::Scene& /*scene*/) {
    SceneKit::AddSceneBasics(SceneKit::Ink);
    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    SceneKit::Background(&canvas.transform, "bg_intro");
    SceneKit::Header("Title", &canvas.transform, SceneKit::TextById("caseTitle"), {900, 150}, {0, -110}, {0.5f, 1});

    GameObject& screens = SceneKit::FullRect("Screens", &canvas.transform);
    Screen(&screens.transform, 0, "intro1");
    GameObject& loading = Screen(&screens.transform, 1, "intro2");
    GameObject& spinner = SceneKit::UiObject("LoadingCircle", &loading.transform, {170, 170}, {0, 215});
    SceneKit::AddImage(spinner, SceneKit::UiSprite("palette_selection"), SceneKit::Secondary).raycastTarget = false;
    spinner.AddComponent<RotatingCircle>().speed = 180;
    GameObject& error = Screen(&screens.transform, 2, "intro3");
    GameObject& mark = SceneKit::UiObject("ErrorMark", &error.transform, {170, 170}, {0, 215});
    SceneKit::AddImage(mark, SceneKit::UiSprite("round_button_normal"), {0.89f, 0.27f, 0.27f, 1}).raycastTarget = false;
    SceneKit::Label("Bang", &mark.transform, "!", 110, {160, 160}, {0, 4}, engine::Color::White());

    SceneKit::Label("Hint", &canvas.transform, SceneKit::TextById("introTapToContinue"), 38, {800, 70}, {0, -380},
                    engine::Color::White());

    GameObject& object = GameObject::Create("Introduction");
    object.AddComponent<engine::AudioSource>().SetVolume(0.3f);
    auto& intro = object.AddComponent<Introduction>();
    intro.screens = &screens.transform;
    intro.dataLoading = engine::Resources::LoadAudioClip("Audio/Sounds/data_loading");
    intro.dataError = engine::Resources::LoadAudioClip("Audio/Sounds/data_error");
}
