#include "scenes/ColoringScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLook.h"
#include "game/board/Celebration.h"
#include "game/board/ColorPalette.h"
#include "game/board/ColorSelector.h"
#include "game/board/GridDisappear.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/LevelKeeper.h"
#include "game/board/Nudge.h"
#include "game/board/PaintingMenu.h"
#include "game/board/PaletteLayout.h"
#include "game/board/PanZoom.h"
#include "game/board/RestFinder.h"
#include "game/board/RevealFrame.h"
#include "game/board/Square.h"
#include "game/board/StrokeSounds.h"
#include "game/board/ToolPalette.h"
#include "game/board/ZoomButtons.h"
#include "game/flow/EscapeKey.h"
#include "game/flow/CongratulationsText.h"
#include "game/progress/GameData.h"
#include "scenes/ColoringFlow.h"
#include "scenes/SceneKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using SceneKit::TouchSize;

namespace {

// Board squares are one world unit apart; the number canvas has 100 units per world unit.
constexpr float NumberCanvasScale = 0.01f;
// Large enough to read on a square of the biggest board framed whole (32 squares over the screen's height).
constexpr float SquareNumberSize = 80;

// The board is framed whole in the room the controls leave. The options opener and the back
// button hold the upper right corner on every screen.
//
// Wider than tall: the colour buttons in a strip on the left, two columns from the top down, so
// the lowest row keeps clear of the bottom edge where a resting wrist would tap; the tools in the
// outer right column below the corner, the camera buttons in the inner one.
// Taller than wide: the camera buttons and the tools in a row below the corner, the colour
// buttons in rows along the bottom.
constexpr float ColorButtonSize = 170;
constexpr float SelectionRing = 7;
constexpr float ColorButtonStep = ColorButtonSize + 2 * SelectionRing;
constexpr float ColorColumnStep = ColorButtonSize + 24;
constexpr Vec2 FirstColorSlot{40 + ColorButtonSize / 2, 540 - 27 - ColorButtonSize / 2};
constexpr Vec2 RestBadgeSize{84, 44};
constexpr Vec2 RestBadgeOffset{ColorButtonSize / 2 - 34, -ColorButtonSize / 2 + 12};
// Playing by shape: the colour's shape in the button's upper right corner.
constexpr float ShapeSize = 64;
constexpr Vec2 ShapeOffset{ColorButtonSize / 2 - 38, ColorButtonSize / 2 - 38};

constexpr float OptionsOpenerWidth = 176 + 42;
constexpr Vec2 BackButtonPosition{-OptionsOpenerWidth - 18 - TouchSize / 2, -30 - TouchSize / 2};
constexpr float IconButtonHeight = 168 * TouchSize / 160;
using SceneKit::CornerRowBottom;
constexpr float ToolColumnX = -30 - TouchSize / 2;
constexpr float CameraColumnX = ToolColumnX - TouchSize - 16;
constexpr float RowStep = TouchSize + 24;
constexpr float FirstRowCentre = 340;  // from the top

GameObject& BuildSquare(engine::Transform* parent, const std::shared_ptr<engine::Sprite>& look) {
    GameObject& cell = GameObject::Create("Square", parent);
    auto& sprite = cell.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = look;
    cell.AddComponent<engine::BoxCollider2D>().size = {1, 1};
    cell.AddComponent<Square>();
    return cell;
}

GameObject& BuildNumber(engine::Transform* parent) {
    GameObject& label = SceneKit::UiObject("Number", parent, {100, 100});
    SceneKit::AddText(label, "", SquareNumberSize);
    return label;
}

/// Child 0: the selection frame; child 1: the colour button with its number; child 2: the count
/// of squares left, over the badge the button carries.
GameObject& BuildColorSelector(engine::Transform* palette) {
    GameObject& selector =
        SceneKit::UiObject("ColorSelector", palette, {ColorButtonSize, ColorButtonSize}, FirstColorSlot, {0, 0.5f});
    GameObject& frame = SceneKit::UiObject("Selection", &selector.transform, {ColorButtonStep, ColorButtonStep});
    auto& frameImage = SceneKit::AddImage(frame, SceneKit::UiSprite("palette_selection"), SceneKit::Primary);
    frameImage.raycastTarget = false;
    frameImage.SetEnabled(false);
    GameObject& colour = SceneKit::UiObject("Color", &selector.transform, {ColorButtonSize, ColorButtonSize});
    SceneKit::AddImage(colour, SceneKit::UiSprite("palette_swatch"));
    colour.AddComponent<engine::Button>();
    SceneKit::AddText(SceneKit::FullRect("Number", &colour.transform), "0", 80, Color::Black());
    GameObject& shape = SceneKit::UiObject("Shape", &colour.transform, {ShapeSize, ShapeSize}, ShapeOffset);
    SceneKit::AddImage(shape, nullptr).raycastTarget = false;
    shape.SetActive(false);
    GameObject& rest = SceneKit::UiObject("Rest", &selector.transform, RestBadgeSize, RestBadgeOffset);
    auto& restText = SceneKit::AddText(rest, "", 30, Color::White());
    // The count sits on a dark badge drawn by the colour button, so white and grey both read.
    SceneKit::Badge("Badge", &colour.transform, RestBadgeSize, RestBadgeOffset);
    auto& colorSelector = selector.AddComponent<ColorSelector>();
    colorSelector.restOfSquares = &restText;
    colorSelector.shape = shape.GetComponent<engine::Image>();
    return selector;
}

/// Child 0 of a tool is its button, as wide as the tool, with the tool's picture.
engine::Button& BuildTool(engine::Transform* tools, const char* name, const char* art, bool selected) {
    GameObject& tool = SceneKit::UiObject(name, tools, {TouchSize, TouchSize});
    SceneKit::AddImage(tool, SceneKit::UiSprite("palette_swatch"), selected ? SceneKit::Primary : SceneKit::Cream);
    tool.AddComponent<ToolSelector>();
    GameObject& clickable = SceneKit::FullRect("Button", &tool.transform);
    SceneKit::AddImage(clickable, nullptr, Color::Clear());
    auto& button = clickable.AddComponent<engine::Button>();
    GameObject& picture = SceneKit::UiObject("Picture", &clickable.transform, {TouchSize - 30, TouchSize - 30});
    SceneKit::AddImage(picture, SceneKit::UiSprite(art)).raycastTarget = false;
    return button;
}

struct PaintingUi {
    GameObject* canvas;
    ColorPalette* palette;
    ToolPalette* tools;
    GameObject* fullScreen;
    GameObject* cameraButtons;
    GameObject* findButton;
};

/// Buttons of one size flowing in a rectangle: a column of `count` in the right strip beside a
/// board, a row below the corner buttons over a board (across the given share of the width).
GameObject& ButtonGroup(const std::string& name, engine::Transform* canvas, Vec2 cell, float gap, Vec2 columnCentre,
                        int count, Vec2 rowShare) {
    GameObject& area = SceneKit::UiObject(name + "Area", canvas, {cell.x, count * cell.y + (count - 1) * gap}, columnCentre, {1, 1});
    constexpr float edge = 30, between = 10;
    const float left = rowShare.x == 0 ? edge : between, right = rowShare.y == 1 ? edge : between;
    SceneKit::PortraitPlacement(area, {{rowShare.x, 1}, {rowShare.y, 1}, {0.5f, 1}, {(left - right) / 2, -CornerRowBottom},
                                       {-(left + right), cell.y}});
    GameObject& group = SceneKit::FullRect(name, &area.transform);
    auto& flow = group.AddComponent<engine::FlowGroup>();
    flow.cellSize = cell;
    flow.spacing = {16, gap};
    flow.minSpacing = {8, 8};
    return group;
}

PaintingUi BuildPaintingUi() {
    GameObject& canvas = SceneKit::AddScreenCanvas(PaintingMenu::ObjectName, 10);
    // Hidden while the board builds; the palette shows it when it is ready.
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;

    GameObject& paletteObject = SceneKit::FullRect(ColorPalette::ObjectName, &canvas.transform);
    paletteObject.AddComponent<engine::AudioSource>().clip = engine::Resources::LoadAudioClip("Audio/Sounds/error");
    paletteObject.AddComponent<engine::RectMask>();  // buttons scrolled out of the strip
    paletteObject.AddComponent<engine::ScrollArea>().wheelStep = ColorButtonStep;
    auto& paletteLayout = paletteObject.AddComponent<PaletteLayout>();
    paletteLayout.buttonSize = ColorButtonSize;
    paletteLayout.slotStep = ColorButtonStep;
    paletteLayout.columnStep = ColorColumnStep;
    auto& palette = paletteObject.AddComponent<ColorPalette>();
    palette.colorSelectorTemplate = [](engine::Transform* parent) -> GameObject& { return BuildColorSelector(parent); };
    palette.YTranslationBetweenColorSelectors = -ColorButtonStep;
    palette.slotsPerColumn = 5;
    palette.XTranslationBetweenColumns = ColorColumnStep;
    palette.defaultColor = {0.85f, 0.82f, 0.88f, 1};
    auto& strokes = GameObject::Create("StrokeSounds", &canvas.transform).AddComponent<StrokeSounds>();
    strokes.LoadDefaultClips();
    palette.strokeSounds = &strokes;
    BuildColorSelector(&paletteObject.transform).SetActive(false);

    // Beside the board: a column under the corner; under the board's top edge: a row.
    GameObject& toolsObject = ButtonGroup(ToolPalette::ObjectName, &canvas.transform, {TouchSize, TouchSize}, 24,
                                          {ToolColumnX, -FirstRowCentre - RowStep / 2}, 2, {0.6f, 1});
    auto& tools = toolsObject.AddComponent<ToolPalette>();
    tools.colorPalette = &palette;
    tools.unselectedColor = SceneKit::Cream;
    tools.selectedColor = SceneKit::Primary;
    BuildTool(&toolsObject.transform, "Brush", "tool_brush", true);
    tools.bucketButton = &BuildTool(&toolsObject.transform, "Bucket", "tool_bucket", false);
    GameObject& badge = SceneKit::Badge("BucketsLeftBadge", &tools.bucketButton->transform.Parent()->gameObject.transform,
                                        {64, 64}, {TouchSize / 2 - 18, TouchSize / 2 - 18});
    tools.bucketLeftText = &SceneKit::AddText(SceneKit::FullRect("BucketsLeft", &badge.transform), "0", 36, Color::White());

    // Below the tools: the magnifier that finds the last squares, shown while it can help; in the
    // free upper left corner on a screen taller than wide.
    auto& finder = GameObject::Create("RestFinder", &canvas.transform).AddComponent<RestFinder>();
    finder.palette = &palette;
    finder.button = &SceneKit::IconButton("FindButton", &canvas.transform, "icon_find",
                                          {ToolColumnX, -FirstRowCentre - 2 * RowStep}, {1, 1}).gameObject;
    SceneKit::PortraitPlacement(*finder.button, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {30 + TouchSize / 2, -30 - IconButtonHeight / 2},
                                                 finder.button->transform.sizeDelta});
    finder.button->SetActive(false);
    palette.restFinder = &finder;

    GameObject& camera = ButtonGroup("CameraButtons", &canvas.transform, {TouchSize, IconButtonHeight},
                                     RowStep - IconButtonHeight, {CameraColumnX, -FirstRowCentre - RowStep}, 3, {0, 0.6f});
    auto& zoomIn = SceneKit::IconButton("ZoomInButton", &camera.transform, "icon_zoom_in", {});
    auto& zoomOut = SceneKit::IconButton("ZoomOutButton", &camera.transform, "icon_zoom_out", {});
    auto& fullScreen = SceneKit::IconButton("FullScreenButton", &camera.transform, "icon_fullscreen", {});
    zoomIn.gameObject.AddComponent<ZoomButton>().type = ZoomButton::Zoom::zoomIn;
    zoomOut.gameObject.AddComponent<ZoomButton>().type = ZoomButton::Zoom::zoomOut;
    return {&canvas, &palette, &tools, &fullScreen.gameObject, &camera, finder.button.Get()};
}

/// The reveal's picture: a mask widening from the left over an image that stays in place.
GameObject& BuildIllustration() {
    GameObject& canvas = SceneKit::AddScreenCanvas("UI_Illustration", 5, false);
    // Puts the mask's fixed left edge on the left edge of the board framed whole.
    GameObject& frame =
        SceneKit::UiObject("IllustrationFrame", &canvas.transform, {1080, 1080}, {-540 - GridDisappear::IllustrationLeft, 0});
    frame.AddComponent<RevealFrame>();
    GameObject& mask = SceneKit::UiObject("Ilustration", &frame.transform, {0, 1080}, {GridDisappear::IllustrationLeft, 0});
    mask.AddComponent<engine::RectMask>();
    GameObject& picture = SceneKit::UiObject("IllustrationImage", &mask.transform, {1080, 1080}, {}, {0, 0.5f});
    picture.transform.pivot = {0, 0.5f};
    SceneKit::AddImage(picture, nullptr).raycastTarget = false;
    mask.SetActive(false);
    return mask;
}

/// The success panel stands in the strip right of the revealed picture (below it on a screen taller
/// than wide), so the picture stays whole.
GameObject& BuildSuccessDialog() {
    GameObject& canvas = SceneKit::AddScreenCanvas("UI_SuccessCanvas", 20, false);
    GameObject& holder = SceneKit::FullRect(GridDisappear::SuccessDialogName, &canvas.transform);
    GameObject& panel = SceneKit::Panel("SuccessPanel", &holder.transform, {400, 560}, {-210, 0});
    panel.transform.anchorMin = panel.transform.anchorMax = {1, 0.5f};
    SceneKit::PortraitPlacement(panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 30 + 280}, {400, 560}});
    panel.GetComponent<engine::Image>()->raycastTarget = false;
    // Praise first, then what the picture brought to the case.
    SceneKit::Label("Praise", &panel.transform, SceneKit::TextById("praise"), 40, {360, 70}, {0, 228});
    GameObject& message = SceneKit::Label("CongratulationsText", &panel.transform, SceneKit::TextById("successNext"), 44,
                                          {340, 300}, {0, 40});
    message.AddComponent<CongratulationsText>();
    SceneKit::Label("TapToContinue", &panel.transform, SceneKit::TextById("tapToContinue"), 30, {330, 110}, {0, -180});
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildColoringScene(engine::Scene& /*scene*/) {
    SceneKit::AddSceneBasics(GameData::backgroundColor).AddComponent<PanZoom>();

    GameObject& numbers = GameObject::Create("NumberCanvas");
    numbers.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    numbers.transform.localScale = {NumberCanvasScale, NumberCanvasScale, 1};
    numbers.transform.sizeDelta = {100, 100};

    PaintingUi painting = BuildPaintingUi();
    GameObject& illustration = BuildIllustration();
    GameObject& party = SceneKit::FullRect("Celebration", &SceneKit::AddScreenCanvas("UI_Celebration", 18, false).transform);
    party.AddComponent<engine::AudioSource>();
    auto& celebration = party.AddComponent<Celebration>();
    celebration.cheer = engine::Resources::LoadAudioClip("Audio/Sounds/celebrate");
    celebration.confetti = SceneKit::UiSprite("confetti");
    painting.palette->celebration = &celebration;
    GameObject& successPanel = BuildSuccessDialog();

    GameObject& board = GameObject::Create(ImageGridGenerator::ObjectName);
    board.AddComponent<engine::AudioSource>();
    auto& generator = board.AddComponent<ImageGridGenerator>();
    // Looked up once, not by name for each of thousands of squares.
    generator.cellTemplate = [look = engine::Resources::LoadSprite("Images/UI/board_cell", 64)](
                                 engine::Transform* parent) -> GameObject& { return BuildSquare(parent, look); };
    generator.numberTemplate = [](engine::Transform* parent) -> GameObject& { return BuildNumber(parent); };
    generator.distanceBetweenCells = 1;
    generator.cellInitPosition = {0, 0, 0};
    generator.palette = painting.palette;
    generator.tools = painting.tools;
    generator.numberCanvas = &numbers;
    if (RestFinder* finder = painting.palette->restFinder.Get()) {
        finder->board = &board;
        finder->cellSize = generator.distanceBetweenCells;
    }
    generator.imageLoadingSound = engine::Resources::LoadAudioClip("Audio/Sounds/loading");
    auto& look = board.AddComponent<BoardLook>();
    look.palette = painting.palette;
    auto& nudge = board.AddComponent<Nudge>();
    nudge.palette = painting.palette;
    nudge.look = &look;
    board.AddComponent<LevelKeeper>().palette = painting.palette;
    auto& reveal = board.AddComponent<GridDisappear>();
    reveal.ilustration = &illustration;
    reveal.imageSmoothingSound = engine::Resources::LoadAudioClip("Audio/Sounds/smoothing");
    painting.fullScreen->AddComponent<FullScreenButton>().imageGenerator = &generator;

    // The tutorial shows with the painting UI and leaves with it when the level is done.
    GameObject& caption = AddInLevelTutorial(&painting.canvas->transform, painting.palette->gameObject);

    GameObject& backCanvas = SceneKit::AddScreenCanvas("UI_BackCanvas", 15);
    engine::Button& back =
        SceneKit::IconButton("BackButton", &backCanvas.transform, "icon_back", BackButtonPosition, {1, 1});
    back.gameObject.AddComponent<EscapeTarget>();

    auto& frame = board.AddComponent<BoardFrame>();
    GameObject* opener = GameObject::Find("OptionsOpener");  // kept across loads when the game runs
    for (GameObject* control : {&painting.palette->gameObject, &painting.tools->gameObject, painting.cameraButtons,
                                painting.findButton, &back.gameObject, opener, &caption})
        if (control) frame.paintingControls.emplace_back(control);
    for (GameObject* control : {&successPanel, &back.gameObject, opener})
        if (control) frame.revealControls.emplace_back(control);
    generator.frame = &frame;
    // Above the palette, the tools and the back button, so the whole screen dims behind the question.
    GameObject& dialogCanvas = SceneKit::AddScreenCanvas("UI_DialogCanvas", 25);
    AddLeaveLevelFlow(back.gameObject, &dialogCanvas.transform, painting.palette);
}
