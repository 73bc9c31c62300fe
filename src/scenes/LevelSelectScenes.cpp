#include "scenes/LevelSelectScenes.h"

#include "engine/log/Log.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/BonusIntro.h"
#include "game/flow/LevelSelector.h"
#include "scenes/LevelTable.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float TileSize = 300;
constexpr float Scale = TileSize / 240;  // the level art is 240 px
constexpr float NameDrop = 34;          // the name's middle below the tile's lower edge
constexpr float NameHeight = 56;
// A tile with its name below it; the tile sits above the cell's middle by half the name's height.
constexpr engine::Vec2 Cell{TileSize, TileSize + NameDrop + NameHeight / 2};
constexpr float TileLift = (Cell.y - TileSize) / 2;
constexpr float TitleHeight = 150;

std::string LevelName(const LevelEntry& level) {
    return SceneKit::TextById(level.bonus ? level.image : "suspect_" + level.image);
}

// The window inside the tile art (184 × 180 of 240, its centre 2 px above the tile's).
constexpr Vec2 WindowSize{176 * Scale, 172 * Scale};
constexpr Vec2 WindowCentre{0, 2 * Scale};

/// The level's shape in ink: its pixel art's opaque pixels, so every level still to play looks its
/// own without giving its colours or its name away. Only the shape is kept: the art is read and
/// decoded here once, not cached as a texture whose pixels would be read from the file again.
std::shared_ptr<engine::Sprite> SilhouetteOf(const std::string& image) {
    const std::string path = "Images/" + image;
    const std::optional<std::vector<uint8_t>> png = engine::Resources::LoadPngBytes(path);
    if (!png) return nullptr;
    engine::PixelImage art;
    std::string error;
    if (!engine::DecodePixels(*png, art, &error)) {
        engine::Log::Warning("Level art unreadable: " + path + " (" + error + ")");
        return nullptr;
    }
    std::vector<uint8_t>& pixels = art.rgba;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const bool opaque = pixels[i + 3] >= 128;
        pixels[i] = 0x4A, pixels[i + 1] = 0x3B, pixels[i + 2] = 0x52;
        pixels[i + 3] = opaque ? 200 : 0;
    }
    auto silhouette = std::make_shared<engine::Texture>(art.width, art.height, std::move(pixels), image + "_silhouette");
    silhouette->smooth = false;
    return engine::Sprite::FromTexture(silhouette);
}

/// Child 0: the finished look with the level's portrait, its tick and its name; child 1: the
/// button, whose child 0 is the look of a level still to play: its silhouette and a question mark.
void LevelButton(engine::Transform* parent, const LevelEntry& level) {
    GameObject& tile = SceneKit::UiObject("Level" + std::to_string(level.id), parent, {TileSize, TileSize});
    tile.transform.pivot = {0.5f, 0.5f - TileLift / TileSize};  // the flow puts the pivot on the cell's middle
    GameObject& finished = SceneKit::FullRect("Finished", &tile.transform);
    SceneKit::AddImage(finished, SceneKit::UiSprite("level_finished")).raycastTarget = false;
    GameObject& picture = SceneKit::UiObject("Illustration", &finished.transform, WindowSize, WindowCentre);
    auto& illustration = SceneKit::AddImage(picture, engine::Resources::LoadSprite("Images/Illustrations/" + level.image));
    illustration.preserveAspect = true;
    illustration.raycastTarget = false;
    GameObject& tick = SceneKit::UiObject("Tick", &finished.transform, {96 * Scale, 96 * Scale}, {82 * Scale, -80 * Scale});
    SceneKit::AddImage(tick, SceneKit::UiSprite("level_tick")).raycastTarget = false;
    // The name only once the picture is painted: until then it would give the suspect away.
    SceneKit::Label("Name", &finished.transform, LevelName(level), 34, {TileSize + 60, NameHeight},
                    {0, -TileSize / 2 - NameDrop});

    GameObject& buttonObject = SceneKit::FullRect("Level" + std::to_string(level.id) + "Button", &tile.transform);
    SceneKit::AddImage(buttonObject, nullptr, engine::Color::Clear());
    buttonObject.AddComponent<engine::Button>();
    GameObject& unfinished = SceneKit::FullRect("Unfinished", &buttonObject.transform);
    SceneKit::AddImage(unfinished, SceneKit::UiSprite("level_unfinished")).raycastTarget = false;
    GameObject& shape = SceneKit::UiObject("Silhouette", &unfinished.transform, WindowSize * 0.86f, WindowCentre);
    auto& silhouette = SceneKit::AddImage(shape, SilhouetteOf(level.image));
    silhouette.preserveAspect = true;
    silhouette.raycastTarget = false;
    SceneKit::Label("Question", &unfinished.transform, "?", 150, WindowSize, WindowCentre + Vec2{0, 6}, SceneKit::Primary);

    auto& selector = tile.AddComponent<LevelSelector>();
    selector.levelId = level.id;
    selector.imageName = level.image;
    selector.pixelColor = level.pixelColor;
    selector.imageBackground = level.backgroundColor;
    selector.bucketCount = level.bucketCount;
    selector.isBonus = level.bonus;
}

void BuildSelection(bool withBonuses) {
    SceneKit::AddSceneBasics(SceneKit::Cream);
    GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    SceneKit::Background(&canvas.transform, "bg_level_select");
    SceneKit::TopTitle("Title", &canvas.transform,
                       SceneKit::TextById(withBonuses ? "levelSelectBonusTitle" : "levelSelectTitle"), {760, TitleHeight},
                       110);
    SceneKit::AddHomeButton(&canvas.transform);

    std::vector<const LevelEntry*> shown;
    for (const LevelEntry& level : Levels())
        if (withBonuses || !level.bonus) shown.push_back(&level);
    // Up against the title, so the lower row keeps clear of the bottom edge. Three columns fit
    // between the corner buttons; four reach under them, so they start below the corners.
    const bool wide = shown.size() > 6;
    const SceneKit::Margins landscape = wide ? SceneKit::Margins{40, SceneKit::CornerRoom, 40, 68}
                                             : SceneKit::Margins{SceneKit::CornerRoom, 185, SceneKit::CornerRoom, 123};
    GameObject& area = SceneKit::ContentArea("LevelsArea", &canvas.transform, landscape,
                                             {40, SceneKit::BelowTopTitle(TitleHeight), 40, 60});
    auto& grid = SceneKit::AnswerFlow("Levels", area, Cell, {wide ? 130.f : 180.f, 410 - Cell.y}, {60, 24}, TileSize);
    for (const LevelEntry* level : shown) LevelButton(&grid.transform, *level);
    if (withBonuses) GameObject::Create("BonusIntro").AddComponent<BonusIntro>();
}

}  // namespace

void BuildLevelSelectScene(engine::Scene& /*scene*/) { BuildSelection(false); }
void BuildLevelSelectWithBonusesScene(engine::Scene& /*scene*/) { BuildSelection(true); }
