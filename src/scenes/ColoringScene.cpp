#include "scenes/ColoringScene.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/board/ColorPalette.h"
#include "game/board/ColorSelector.h"
#include "game/board/GridDisappear.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/PaintingMenu.h"
#include "game/board/PanZoom.h"
#include "game/board/Square.h"
#include "game/board/ToolPalette.h"
#include "game/board/ZoomButtons.h"
#include "game/flow/BackButton.h"
#include "game/flow/ButtonAudio.h"
#include "game/flow/CongratulationsText.h"
#include "game/flow/InLevelProgressDialog.h"
#include "game/flow/SpeakingZumi.h"
#include "game/progress/GameData.h"
#include "scenes/Dialog.h"
#include "scenes/SceneKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* BoldFont = "Fonts/Quicksand-Bold";
constexpr Color Ink{0x4A / 255.f, 0x3B / 255.f, 0x52 / 255.f, 1};
constexpr Color Cream{1, 0xF8 / 255.f, 0xEC / 255.f, 1};
constexpr Color Primary{1, 0xC2 / 255.f, 0x47 / 255.f, 1};
constexpr Color Secondary{0x6E / 255.f, 0xC1 / 255.f, 0xE4 / 255.f, 1};
// Board squares are one world unit apart; the number canvas has 100 units per world unit.
constexpr float NumberCanvasScale = 0.01f;
// Colour buttons: two columns of five fit the largest level beside the board.
constexpr float ColorButtonSize = 180;
constexpr float ColorButtonStep = 190;

std::string TextById(const char* id) {
    static const std::optional<engine::Json::Value> texts = [] {
        auto asset = engine::Resources::LoadText("Data/texts");
        return asset ? engine::Json::Parse(asset->text) : std::nullopt;
    }();
    if (texts && texts->is_object()) {
        auto found = texts->find(id);
        if (found != texts->end() && found->is_string()) return found->get<std::string>();
    }
    engine::Log::Warning(std::string("No on-screen text ") + id);
    return {};
}

std::shared_ptr<engine::Sprite> UiSprite(const std::string& name, float border = 0) {
    auto shared = engine::Resources::LoadSprite("Images/UI/" + name);
    if (!shared || border == 0) return shared;
    auto sliced = std::make_shared<engine::Sprite>(*shared);
    sliced->borderLeft = sliced->borderBottom = sliced->borderRight = sliced->borderTop = border;
    return sliced;
}

GameObject& UiObject(const std::string& name, engine::Transform* parent, Vec2 size, Vec3 position = {},
                     Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform.isRect = true;
    object.transform.sizeDelta = size;
    object.transform.anchorMin = object.transform.anchorMax = anchor;
    object.transform.localPosition = position;
    return object;
}

engine::Image& AddImage(GameObject& object, std::shared_ptr<engine::Sprite> sprite, Color color = Color::White(),
                        bool sliced = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    return image;
}

engine::Text& AddText(GameObject& object, const std::string& text, float size, Color color, bool bold = true) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    if (bold) label.font = engine::Resources::LoadFont(BoldFont);
    return label;
}

GameObject& ScreenCanvas(const std::string& name, int sortingOrder, bool takesPointer = true) {
    GameObject& object = GameObject::Create(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = SceneKit::ReferenceResolution;
    scaler.matchWidthOrHeight = 1;
    if (takesPointer) object.AddComponent<engine::GraphicRaycaster>();
    return object;
}

/// A round button with an icon; the clickable button is on the returned object.
GameObject& RoundButton(const std::string& name, engine::Transform* parent, const char* icon, Vec3 position) {
    GameObject& button = UiObject(name, parent, {160, 168}, position);
    AddImage(button, UiSprite("round_button_normal"), Secondary);
    button.AddComponent<engine::Button>();
    GameObject& glyph = UiObject("Icon", &button.transform, {128, 128}, {0, 4, 0});
    AddImage(glyph, UiSprite(icon)).raycastTarget = false;
    return button;
}

GameObject& BuildSquare(engine::Transform* parent) {
    GameObject& cell = GameObject::Create("Square", parent);
    auto& sprite = cell.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Resources::LoadSprite("Images/UI/board_cell", 64);
    cell.AddComponent<engine::BoxCollider2D>().size = {1, 1};
    cell.AddComponent<Square>();
    return cell;
}

GameObject& BuildNumber(engine::Transform* parent) {
    GameObject& label = UiObject("Number", parent, {100, 100});
    AddText(label, "", 46, Ink);
    return label;
}

GameObject& BuildColorSelector(engine::Transform* palette) {
    GameObject& selector = UiObject("ColorSelector", palette, {ColorButtonSize, ColorButtonSize}, {-120, 380, 0}, {1, 0.5f});
    GameObject& frame = UiObject("Selection", &selector.transform, {ColorButtonSize + 10, ColorButtonSize + 10});
    auto& frameImage = AddImage(frame, UiSprite("palette_selection", 52), Primary, true);
    frameImage.raycastTarget = false;
    frameImage.SetEnabled(false);
    GameObject& colour = UiObject("Color", &selector.transform, {150, 150});
    AddImage(colour, UiSprite("palette_swatch", 36), Color::White(), true);
    colour.AddComponent<engine::Button>();
    AddText(UiObject("Number", &colour.transform, {150, 150}), "0", 72, Color::Black());
    GameObject& rest = UiObject("Rest", &selector.transform, {84, 44}, {56, -68, 0});
    auto& restText = AddText(rest, "", 30, Color::White());
    // The count sits on a dark badge drawn by the colour button, so white and grey both read.
    GameObject& badge = UiObject("Badge", &colour.transform, {84, 44}, {56, -68, 0});
    AddImage(badge, UiSprite("palette_swatch", 20), Ink, true).raycastTarget = false;
    auto& component = selector.AddComponent<ColorSelector>();
    component.restOfSquares = &restText;
    return selector;
}

struct PaintingUi {
    ColorPalette* palette;
    ToolPalette* tools;
    GameObject* fullScreen;
};

PaintingUi BuildPaintingUi() {
    GameObject& canvas = ScreenCanvas(PaintingMenu::ObjectName, 10);
    // Hidden while the board builds; the palette shows it when it is ready.
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;

    GameObject& paletteObject = UiObject(ColorPalette::ObjectName, &canvas.transform, {1920, 1080});
    paletteObject.AddComponent<engine::AudioSource>().clip = engine::Resources::LoadAudioClip("Audio/Sounds/error");
    auto& palette = paletteObject.AddComponent<ColorPalette>();
    palette.colorSelectorTemplate = [](engine::Transform* parent) -> GameObject& { return BuildColorSelector(parent); };
    palette.YTranslationBetweenColorSelectors = -ColorButtonStep;
    palette.slotsPerColumn = 5;
    palette.XTranslationBetweenColumns = -(ColorButtonStep + 10);
    palette.defaultColor = {0.85f, 0.82f, 0.88f, 1};
    BuildColorSelector(&paletteObject.transform).SetActive(false);

    GameObject& toolsObject = UiObject(ToolPalette::ObjectName, &canvas.transform, {1920, 1080});
    auto& tools = toolsObject.AddComponent<ToolPalette>();
    tools.colorPalette = &palette;
    tools.unselectedColor = Cream;
    tools.selectedColor = Primary;
    const char* toolNames[] = {"Brush", "Bucket"};
    const char* toolArt[] = {"tool_brush", "tool_bucket"};
    for (int i = 0; i < 2; ++i) {
        GameObject& tool = UiObject(toolNames[i], &toolsObject.transform, {176, 176}, {120, 190 - 200.f * i, 0}, {0, 0.5f});
        AddImage(tool, UiSprite("palette_swatch", 36), i == 0 ? Primary : Cream, true);
        tool.AddComponent<ToolSelector>();
        GameObject& clickable = UiObject("Button", &tool.transform, {140, 140});
        AddImage(clickable, UiSprite(toolArt[i]));
        auto& button = clickable.AddComponent<engine::Button>();
        if (i == 1) {
            tools.bucketButton = &button;
            GameObject& badge = UiObject("BucketsLeftBadge", &tool.transform, {64, 64}, {70, 70, 0});
            AddImage(badge, UiSprite("palette_swatch", 20), Ink, true).raycastTarget = false;
            tools.bucketLeftText = &AddText(UiObject("BucketsLeft", &badge.transform, {64, 64}), "0", 36, Color::White());
        }
    }

    GameObject& zoomIn = RoundButton("ZoomInButton", &canvas.transform, "icon_zoom_in", {300, 190, 0});
    GameObject& zoomOut = RoundButton("ZoomOutButton", &canvas.transform, "icon_zoom_out", {300, -10, 0});
    GameObject& fullScreen = RoundButton("FullScreenButton", &canvas.transform, "icon_fullscreen", {300, -210, 0});
    for (GameObject* button : {&zoomIn, &zoomOut, &fullScreen}) button->transform.anchorMin = button->transform.anchorMax = {0, 0.5f};
    zoomIn.AddComponent<ZoomButton>().type = ZoomButton::Zoom::zoomIn;
    zoomOut.AddComponent<ZoomButton>().type = ZoomButton::Zoom::zoomOut;
    return {&palette, &tools, &fullScreen};
}

/// The reveal's picture: a mask widening from the left over an image that stays in place.
GameObject& BuildIllustration() {
    GameObject& canvas = ScreenCanvas("UI_Illustration", 5, false);
    // Puts the mask's fixed left edge on the left edge of the centred whole board.
    GameObject& frame = UiObject("IllustrationFrame", &canvas.transform, {1080, 1080}, {-540 - GridDisappear::IllustrationLeft, 0, 0});
    GameObject& mask = UiObject("Ilustration", &frame.transform, {0, 1080}, {GridDisappear::IllustrationLeft, 0, 0});
    mask.AddComponent<engine::RectMask>();
    GameObject& picture = UiObject("IllustrationImage", &mask.transform, {1080, 1080}, {}, {0, 0.5f});
    picture.transform.pivot = {0, 0.5f};
    AddImage(picture, nullptr).raycastTarget = false;
    mask.SetActive(false);
    return mask;
}

void BuildSuccessDialog() {
    GameObject& canvas = ScreenCanvas("UI_SuccessCanvas", 20, false);
    GameObject& holder = UiObject(GridDisappear::SuccessDialogName, &canvas.transform, {1920, 1080});
    GameObject& panel = UiObject("SuccessPanel", &holder.transform, {440, 520}, {-250, 0, 0}, {1, 0.5f});
    AddImage(panel, UiSprite("dialog_panel", 64), Color::White(), true).raycastTarget = false;
    GameObject& message = UiObject("CongratulationsText", &panel.transform, {360, 300}, {0, 50, 0});
    AddText(message, TextById("successNext"), 46, Ink);
    message.AddComponent<CongratulationsText>();
    GameObject& hint = UiObject("TapToContinue", &panel.transform, {360, 100}, {0, -170, 0});
    AddText(hint, TextById("tapToContinue"), 28, Ink, false);
    panel.SetActive(false);
}

}  // namespace

void BuildColoringScene(engine::Scene& /*scene*/) {
    GameObject& cameraObject = SceneKit::AddMainCamera(GameData::backgroundColor);
    cameraObject.AddComponent<PanZoom>();
    SceneKit::AddTransitionCanvas();
    SceneKit::AddButtonAudio().AddComponent<ButtonAudio>().LoadDefaultClips();
    SceneKit::AddSpeakingZumi().AddComponent<SpeakingZumi>().LoadClipsFromNarration();
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();

    GameObject& numbers = GameObject::Create("NumberCanvas");
    numbers.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    numbers.transform.localScale = {NumberCanvasScale, NumberCanvasScale, 1};
    numbers.transform.sizeDelta = {100, 100};

    PaintingUi painting = BuildPaintingUi();
    GameObject& illustration = BuildIllustration();
    BuildSuccessDialog();

    GameObject& board = GameObject::Create(ImageGridGenerator::ObjectName);
    board.AddComponent<engine::AudioSource>();
    auto& generator = board.AddComponent<ImageGridGenerator>();
    generator.cellTemplate = [](engine::Transform* parent) -> GameObject& { return BuildSquare(parent); };
    generator.numberTemplate = [](engine::Transform* parent) -> GameObject& { return BuildNumber(parent); };
    generator.distanceBetweenCells = 1;
    generator.cellInitPosition = {0, 0, 0};
    generator.palette = painting.palette;
    generator.tools = painting.tools;
    generator.numberCanvas = &numbers;
    generator.imageLoadingSound = engine::Resources::LoadAudioClip("Audio/Sounds/loading");
    auto& reveal = board.AddComponent<GridDisappear>();
    reveal.ilustration = &illustration;
    reveal.imageSmoothingSound = engine::Resources::LoadAudioClip("Audio/Sounds/smoothing");
    painting.fullScreen->AddComponent<FullScreenButton>().imageGenerator = &generator;

    GameObject& backCanvas = ScreenCanvas("UI_BackCanvas", 15);
    GameObject& back = RoundButton("BackButton", &backCanvas.transform, "icon_back", {120, -110, 0});
    back.transform.anchorMin = back.transform.anchorMax = {0, 1};
    Dialog leave = BuildDialog("InLevelProgressDialog", &backCanvas.transform, TextById("exitLevelDialogTitle"),
                               TextById("exitLevelDialogText"), true);
    auto& leaveDialog = leave.root->AddComponent<InLevelProgressDialog>();
    leaveDialog.confirmButton = leave.confirm;
    leaveDialog.cancelButton = leave.cancel;
    leave.root->SetActive(false);
    auto& backButton = back.AddComponent<BackButton>();
    backButton.progressDialog = leave.root;
    backButton.palette = painting.palette;
}
