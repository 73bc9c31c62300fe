/*
 * Builds the intro as three text screens stacked under one "Screens" parent, each made by the same
 * helper and left inactive. The second screen also gets a spinner and the third a red error mark.
 * Introduction receives only the parent transform and two sounds, so the screens reach it as that
 * parent's children and the order of the Screen calls matters.
 */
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

// The index only makes the name (0 gives "IntroScreen1"); the place among the siblings comes from
// the order of the calls. The screen is returned so that the caller can hang more on it, which
// then shows and hides with it.
GameObject& Screen(engine::Transform* screens, int index, const char* textId) {
    GameObject& screen = SceneKit::FullRect("IntroScreen" + std::to_string(index + 1), screens);
    // A wide card under the title; on a screen taller than wide a tall one, filling the width.
    GameObject& card = SceneKit::Panel("Card", &screen.transform, {1240, 420}, {0, -90});
    // The circles above the card depend on its top edge: 120 in landscape, 320 in portrait. Their
    // lower edges are at 130 and 355, so a taller card would run into them.
    SceneKit::PortraitPlacement(card, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -60}, {-60, 760}});
    GameObject& text = SceneKit::FullRect("Text", &card.transform);
    text.transform.sizeDelta = {-140, -100};
    SceneKit::AddText(text, SceneKit::TextById(textId), 58);
    text.AddComponent<TypingScript>().pauseTime = 0.035f;
    screen.SetActive(false);
    return screen;
}

}  // namespace

void BuildIntroScene(engine::Scene& /*scene*/) {
    SceneKit::AddSceneBasics(SceneKit::Ink);
    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    SceneKit::Background(&canvas.transform, "bg_intro");
    SceneKit::TopTitle("Title", &canvas.transform, SceneKit::TextById("caseTitle"), {900, 150}, 110);

    GameObject& screens = SceneKit::FullRect("Screens", &canvas.transform);
    Screen(&screens.transform, 0, "intro1");
    GameObject& loading = Screen(&screens.transform, 1, "intro2");
    GameObject& spinner = SceneKit::UiObject("LoadingCircle", &loading.transform, {170, 170}, {0, 215});
    SceneKit::PortraitPlacement(spinner, {0, 440}, {170, 170});
    SceneKit::AddImage(spinner, SceneKit::UiSprite("palette_selection"), SceneKit::Secondary).raycastTarget = false;
    spinner.AddComponent<RotatingCircle>().speed = 180;
    GameObject& error = Screen(&screens.transform, 2, "intro3");
    GameObject& mark = SceneKit::UiObject("ErrorMark", &error.transform, {170, 170}, {0, 215});
    SceneKit::PortraitPlacement(mark, {0, 440}, {170, 170});
    SceneKit::AddImage(mark, SceneKit::UiSprite("round_button_normal"), {0.89f, 0.27f, 0.27f, 1}).raycastTarget = false;
    SceneKit::Label("Bang", &mark.transform, "!", 110, {160, 160}, {0, 4}, engine::Color::White());

    // A child of the canvas and not of a screen, so switching screens leaves it alone. It keeps 45
    // clear of the card in both layouts, for example -300 against -345 in landscape.
    GameObject& hint = SceneKit::Label("Hint", &canvas.transform, SceneKit::TextById("introTapToContinue"), 38, {800, 70},
                                       {0, -380}, engine::Color::White());
    SceneKit::StretchAcross(hint, 860);
    SceneKit::PortraitPlacement(hint, {0, -520}, {-60, 70});

    GameObject& object = GameObject::Create("Introduction");
    // Added before Introduction, so the source is already on the object when that component
    // arrives.
    object.AddComponent<engine::AudioSource>().SetVolume(0.3f);
    auto& intro = object.AddComponent<Introduction>();
    intro.screens = &screens.transform;
    intro.dataLoading = engine::Resources::LoadAudioClip("Audio/Sounds/data_loading");
    intro.dataError = engine::Resources::LoadAudioClip("Audio/Sounds/data_error");
}
