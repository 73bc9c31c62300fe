/*
 * Builds four scenes in code and registers a builder for each with the world's loader. The first
 * holds just a camera and the Tamble component, which carries the application config. The Examples
 * and Game scenes share one recipe: camera, event system, safe frame, fade cover, a content root
 * with its picture, then a canvas whose buttons call back into scene components. The Controller
 * scene crops its camera instead, and joins a figure to on-screen controls and a timed
 * instruction. Components are wired to each other by address while the scene is built, so a target
 * has to exist before the line that hands it over.
 */
#include "scenes/HarnessScenes.h"

#include "core/SceneSearch.h"
#include "core/Tamble.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "examples/Examples.h"
#include "examples/Game.h"
#include "examples/Hopper.h"
#include "examples/TestButton.h"
#include "examples/TestLogPanel.h"
#include "framing/CameraCrop.h"
#include "framing/SafeFrameTemplate.h"
#include "framing/Transition.h"
#include "input/ControllerTemplate.h"
#include "input/HowTo.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Vec2;

namespace HarnessScenes {

namespace {

// The harness is designed at 16:9 with the camera ten units high.
constexpr float kOrthographicSize = 5;
// Height is twice kOrthographicSize, and the width follows from it: 10 * 16 / 9 is about 17.78.
// Change the camera's size and this has to change with it, or the pictures no longer fill the
// view.
constexpr Vec2 kDesignSize{160.f / 9, 10};
constexpr engine::Color kStrips{0.16f, 0.13f, 0.2f, 1};

// Returns the camera's object so that a scene can add its own framing component to it, as
// BuildController does.
GameObject& AddCamera() {
    GameObject& camera = SceneKit::AddMainCamera(SceneKit::Cream);
    camera.GetComponent<engine::Camera>()->orthographicSize = kOrthographicSize;
    return camera;
}

// A world cover over everything, opaque when the scene appears; the scene's Start fades it out.
void AddFadeCover() {
    GameObject& object = GameObject::Create("Transition");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.color = engine::Color::Black();
    // Counted from the strips' order, so the cover stays above them even if that constant moves.
    renderer.sortingOrder = Orvane::SafeFrame::StripsSortingOrder + 100;
    object.AddComponent<Orvane::Transition::Transition>();
}

// A picture of the design's full size under the content root, so the safe frame's scale fits it.
void AddDesignPicture(engine::Transform* content, const char* path) {
    GameObject& object = GameObject::Create("Picture", content);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::Resources::LoadSprite(path);
    const Vec2 size = renderer.WorldSize();
    // Each axis is scaled on its own: a 16 by 9 sprite gets 1.11 on both, while one of another
    // shape is stretched to fill. A size of zero skips the division and leaves the scale as it
    // was.
    if (size.x > 0 && size.y > 0) object.transform.localScale = {kDesignSize.x / size.x, kDesignSize.y / size.y, 1};
}

engine::Button& AddButton(engine::Transform* canvas, const char* name, const char* text, Vec2 position, bool primary) {
    engine::Button& button = SceneKit::TextButton(name, canvas, text, {440, 170}, position, primary);
    // Both anchors sit at the middle of the bottom edge, so `position` is measured from there.
    // Callers place pairs at x -260 and 260, which leaves 80 between two buttons 440 wide.
    button.transform.anchorMin = button.transform.anchorMax = {0.5f, 0};
    return button;
}

void AddTitle(engine::Transform* canvas, const std::string& text) {
    SceneKit::Header("Title", canvas, text, {900, 170}, {0, -110}, {0.5f, 1});
}

void BuildOpening(const std::shared_ptr<Orvane::Core::ApplicationConfig>& config) {
    AddCamera();
    GameObject& core = GameObject::Create("Tamble");
    // A null config falls back to the one loaded from the asset.
    core.AddComponent<Orvane::Core::Tamble>().applicationConfig = config ? config : Orvane::Core::ApplicationConfig::LoadAsset();
}

void BuildExamples(engine::Scene& /*scene*/, const TestPlayer& player) {
    AddCamera();
    SceneKit::AddEventSystem();
    Orvane::SafeFrame::CreateSafeFrame(kStrips);
    AddFadeCover();

    GameObject& root = GameObject::Create("Examples");
    auto& examples = root.AddComponent<Game::Examples>();
    examples.user = player.user;
    examples.pass = player.pass;
    AddDesignPicture(&root.transform, "Images/UI/bg_home");

    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    AddTitle(&canvas.transform, "REST API");
    GameObject& panel = SceneKit::UiObject("TestLog", &canvas.transform, {1300, 560}, {0, 20});
    // The backing is only for reading, so it lets pointer events through.
    SceneKit::AddImage(panel, nullptr, engine::Color{1, 1, 1, 0.82f}).raycastTarget = false;
    GameObject& lines = SceneKit::FullRect("Lines", &panel.transform);
    // Relative to the stretched parent: 1300 by 560 becomes 1240 by 520, a margin of 30 at the
    // sides and 20 above and below.
    lines.transform.sizeDelta = {-60, -40};
    engine::Text& text = SceneKit::AddText(lines, "", 30, SceneKit::Ink, false);
    text.alignment = engine::TextAnchor::UpperLeft;
    panel.AddComponent<Game::TestLogPanel>().label = &text;
    AddButton(&canvas.transform, "ContestFormButton", "Soutěž", {-260, 150}, false)
        .onClick.AddListener(engine::Listener<>::Of(&examples, &Game::Examples::ShowContestForm));
    AddButton(&canvas.transform, "NextSceneButton", "Dál", {260, 150}, true)
        .onClick.AddListener(engine::Listener<>::Of(&examples, &Game::Examples::GoToNextScene));
}

// One TestButton component serves both buttons, each bound to a different handler.
void AddSceneButtons(engine::Transform* canvas) {
    auto& buttons = GameObject::Create("TestButton", canvas).AddComponent<Game::TestButton>();
    AddButton(canvas, "BackButton", "Zpět", {-260, 150}, false)
        .onClick.AddListener(engine::Listener<>::Of(&buttons, &Game::TestButton::ButtonBackHandler_Inspector));
    AddButton(canvas, "NextButton", "Dál", {260, 150}, true)
        .onClick.AddListener(engine::Listener<>::Of(&buttons, &Game::TestButton::ButtonNextHandler_Inspector));
}

void BuildGame(engine::Scene& /*scene*/) {
    AddCamera();
    SceneKit::AddEventSystem();
    Orvane::SafeFrame::CreateSafeFrame(kStrips);
    AddFadeCover();

    GameObject& root = GameObject::Create("Game");
    root.AddComponent<Game::Game>();
    AddDesignPicture(&root.transform, "Images/UI/bg_intro");

    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    AddTitle(&canvas.transform, "Game");
    AddSceneButtons(&canvas.transform);
}

// The instruction: a line that fades in, stays, fades out and lets the player in.
std::shared_ptr<engine::AnimatorController> HowToStates() {
    auto states = std::make_shared<engine::AnimatorController>();
    for (const bool mobile : {false, true}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        // The state name comes from HowTo's own function, with the same Overland value that
        // AddHowTo sets on the component. Keep the two in step.
        clip->name = GameInputController::HowTo::StateName(GameInputController::HowTo::Scene::Overland, mobile);
        clip->length = 3;
        // Fades in over 0.4 seconds, holds until 2.5 and is gone at 3. The last key, the clip's
        // length and the event below share that end time, so change them together.
        clip->AddTrack("", engine::AnimatedProperty::Alpha, {{0, 0}, {0.4f, 1}, {2.5f, 1}, {3, 0}});
        // Both labels occupy the same place, so each clip switches off the one for the other
        // platform.
        clip->AddTrack(mobile ? "Keyboard" : "Touch", engine::AnimatedProperty::Active, {{0, 0}});
        clip->AddEvent(3, "HowToFinished");
        states->AddState(clip->name, clip);
    }
    return states;
}

void AddHowTo(engine::Transform* canvas) {
    GameObject& panel = SceneKit::Panel("HowTo", canvas, {1100, 260}, {0, 120});
    // Starts invisible, so neither label shows before a clip drives the alpha.
    panel.AddComponent<engine::CanvasGroup>().alpha = 0;
    SceneKit::Label("Keyboard", &panel.transform, "Šipky: chůze   Mezerník: skok", 48, {1000, 200});
    SceneKit::Label("Touch", &panel.transform, "Táhni vlevo: chůze   Ťukni vpravo: skok", 48, {1000, 200});
    panel.AddComponent<engine::Animator>().controller = HowToStates();
    panel.AddComponent<GameInputController::HowTo>().scene = GameInputController::HowTo::Scene::Overland;
}

// Plays the how-to once the scene has woken, for the platform it runs on.
class HowToStarter : public engine::Behaviour {
public:
    void Start() override {
        if (auto* howTo = Orvane::Core::FindInScene<GameInputController::HowTo>(gameObject.GetScene()))
            howTo->PlayScene(engine::Platform::IsMobile());
    }
};

void BuildController(engine::Scene& /*scene*/) {
    // This scene keeps its 16:9 world by cropping the camera instead: bars stay unrendered.
    AddCamera().AddComponent<CameraCrop>();
    SceneKit::AddEventSystem();
    AddDesignPicture(&GameObject::Create("Background").transform, "Images/UI/bg_level_select");

    GameObject& ground = GameObject::Create("Ground");
    // A bar one unit high scaled to 0.2 has its top at -3.5 + 0.1 = -3.4, the height used for the
    // figure's position and for groundY below.
    ground.transform.localPosition = {0, -3.5f, 0};
    ground.transform.localScale = {40, 0.2f, 1};
    ground.AddComponent<engine::SpriteRenderer>().color = SceneKit::Ink;

    GameObject& figure = GameObject::Create("Hopper");
    auto& picture = figure.AddComponent<engine::SpriteRenderer>();
    picture.sprite = engine::Resources::LoadSprite("Images/Illustrations/liska");
    picture.sortingOrder = 10;
    // With the pivot at the bottom centre, the figure's position is where its feet stand.
    if (picture.sprite) picture.sprite->pivot = {0.5f, 0};
    const float height = picture.WorldSize().y;
    // The same factor on both axes makes the figure 2.4 units high and keeps its proportions; a
    // sprite 6 units high gets 0.4.
    if (height > 0) figure.transform.localScale = {2.4f / height, 2.4f / height, 1};
    figure.transform.localPosition = {0, -3.4f, 0};
    auto& hopper = figure.AddComponent<Game::Hopper>();
    hopper.groundY = -3.4f;

    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    AddTitle(&canvas.transform, "Controller");
    // The controls need the canvas as parent, so the hopper made earlier receives its controller
    // only here.
    hopper.controller = &GameInputController::CreateGameController(&canvas.transform, false);
    // Over the touch areas, in the corner, so it stays reachable.
    auto& buttons = GameObject::Create("TestButton", &canvas.transform).AddComponent<Game::TestButton>();
    SceneKit::IconButton("BackButton", &canvas.transform, "icon_back", {130, -130}, {0, 1})
        .onClick.AddListener(engine::Listener<>::Of(&buttons, &Game::TestButton::ButtonBackHandler_Inspector));
    AddHowTo(&canvas.transform);
    GameObject::Create("HowToStarter").AddComponent<HowToStarter>();
}

}  // namespace

void RegisterHarnessScenes(engine::World& world, const TestPlayer& player,
                           std::shared_ptr<Orvane::Core::ApplicationConfig> config) {
    // The lambdas capture by value: the shared pointer keeps the config alive, and the copied
    // player outlasts the caller's reference.
    world.Loader().AddSceneToBuild(Opening, [config](engine::Scene&) { BuildOpening(config); });
    world.Loader().AddSceneToBuild(Examples, [player](engine::Scene& scene) { BuildExamples(scene, player); });
    world.Loader().AddSceneToBuild(Game, BuildGame);
    world.Loader().AddSceneToBuild(Controller, BuildController);
}

}  // namespace HarnessScenes
