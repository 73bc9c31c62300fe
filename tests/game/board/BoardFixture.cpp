/*
 * Runs the real colouring scene over a temporary asset folder and a temporary save folder. A test
 * writes its level image first, then opens the level, which passes the choice to the scene through
 * GameData's static state, and then reads or clicks the squares the scene built. The scenes the
 * board can leave for are replaced by empty ones that only count their loads. The destructor puts
 * the static state back so that one test does not affect the next.
 */
#include "BoardFixture.h"

#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/board/ColorSelector.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "scenes/ColoringScene.h"

namespace fs = std::filesystem;

BoardTest::BoardTest() : assets(std::make_unique<TempFolder>()), data(std::make_unique<TempFolder>()) {
    engine::Log::SetConsoleEnabled(false);
    for (const char* linked : {"Audio", "Data", "Fonts"})
        fs::create_directory_symlink(fs::path(PD_ASSETS_DIR) / linked, assets->Path() / linked);
    // Images is a real folder and only its UI part is a link, so the images a test writes land in
    // the temporary folder and not among the game's art. It has to exist before the link inside it
    // can be made.
    fs::create_directories(assets->Path() / "Images" / "Illustrations");
    fs::create_directory_symlink(fs::path(PD_ASSETS_DIR) / "Images" / "UI", assets->Path() / "Images" / "UI");
    engine::Resources::SetRoot(assets->Path().string());
    engine::Services::SetData(std::make_unique<engine::PersistentData>(data->Path()));
    GameData::ResetForTests();
    GameData::Initialize(4, 1);
    host.world.Loader().AddSceneToBuild("3 Coloring", BuildColoringScene);
    for (const char* destination : {"2 LevelSelect", "4 OffenderSelect", "5 LevelSelectWithBonuses"})
        host.world.Loader().AddSceneToBuild(destination, [this, destination](engine::Scene&) { ++loads[destination]; });
}

BoardTest::~BoardTest() {
    // Lifts the write block in case a test set it; it is static and would carry over to the next
    // test.
    GameDataManager::SetWritesDisabled(false);
    engine::Services::Reset();
    GameData::ResetForTests();
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    engine::Log::SetConsoleEnabled(true);
}

void BoardTest::WriteLevel(const std::string& name, const LevelPicture& picture) {
    engine::PixelImage image;
    image.height = static_cast<int>(picture.rows.size());
    // The width comes from the first row, so a picture needs at least one row and all its rows
    // must be equally long. A character missing from the legend makes at() throw.
    image.width = static_cast<int>(picture.rows.front().size());
    for (const std::string& row : picture.rows) {
        for (char c : row) {
            const engine::Color color = c == '.' ? engine::Color::Clear() : picture.legend.at(c);
            // Adding 0.5 before the cast rounds to the nearest byte: a component of 0.5 gives
            // 127.5, then 128, where plain truncation would give 127.
            for (float component : {color.r, color.g, color.b, color.a})
                image.rgba.push_back(static_cast<uint8_t>(component * 255 + 0.5f));
        }
    }
    ASSERT_TRUE(engine::WritePng((assets->Path() / "Images" / (name + ".png")).string(), image));
}

void BoardTest::WriteIllustration(const std::string& name) {
    // Sixteen pixels of four bytes, every byte 200, alpha included.
    engine::PixelImage image{4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)};
    ASSERT_TRUE(engine::WritePng((assets->Path() / "Images" / "Illustrations" / (name + ".png")).string(), image));
}

void BoardTest::OpenLevel(const std::string& name, int levelId, int buckets) {
    // The finished state is taken before the level is played, so it describes the level as it was
    // on entry.
    GameData::SetWasLevelFinished(GameData::IsLevelFinished(levelId));
    GameData::SetLastPlayedLevel(levelId);
    GameData::SetCurrentImageName(name);
    GameData::SetPixelColor(engine::Color::White());
    GameData::SetBackgroundColor({0.8f, 0.9f, 0.8f, 1});
    GameData::SetBucketLeft(buckets);
    host.world.Loader().LoadScene("3 Coloring");
    host.Step();
}

void BoardTest::OpenAndBuild(const std::string& name, int levelId, int buckets) {
    OpenLevel(name, levelId, buckets);
    // OpenLevel steps a single frame, while the board takes longer to build, so this keeps
    // stepping until the palette reports that it is ready.
    ASSERT_TRUE(host.RunUntil([&] { return Palette().isInitialized; }, 4));
}

void BoardTest::AddSaveManager(int levels, int bonuses) {
    // The scope directs the new object into this host's scene tree, since it is created outside
    // any scene builder.
    engine::SceneTree::ConstructionScope scope(host.world.Tree());
    auto& manager = engine::GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
    manager.levelCount = levels;
    manager.bonusLevels = bonuses;
}

// Needs the colouring scene to be loaded, because the object is looked up by name; the same holds
// for Palette.
ImageGridGenerator& BoardTest::Generator() const {
    return *engine::GameObject::Find(ImageGridGenerator::ObjectName)->GetComponent<ImageGridGenerator>();
}

ColorPalette& BoardTest::Palette() const {
    return *engine::GameObject::Find(ColorPalette::ObjectName)->GetComponent<ColorPalette>();
}

PanZoom& BoardTest::Camera() const { return *PanZoom::OfMainCamera(); }

std::vector<Square*> BoardTest::Squares() const {
    std::vector<Square*> squares;
    const engine::Transform& board = Generator().transform;
    // Squares come in child order, and Neighbours relies on that order matching the model's cell
    // numbers.
    for (size_t i = 0; i < board.ChildCount(); ++i) squares.push_back(board.GetChild(i).gameObject.GetComponent<Square>());
    return squares;
}

Square* BoardTest::SquareAt(int x, int y) const {
    for (Square* square : Squares()) {
        const engine::Vec3 p = square->transform.Position();
        // Exact comparison works because squares sit on whole coordinates. A place without a
        // square, such as a transparent pixel, gives null.
        if (p.x == static_cast<float>(x) && p.y == static_cast<float>(y)) return square;
    }
    return nullptr;
}

std::vector<Square*> BoardTest::Neighbours(const Square& square) const {
    const std::vector<Square*> squares = Squares();
    std::vector<Square*> linked;
    // The model's links are cell numbers, used here directly as indexes into the list of squares.
    for (BoardModel::Cell cell : square.board->Neighbours(square.cell)) linked.push_back(squares[cell]);
    return linked;
}

void BoardTest::ClickSquare(int x, int y) { host.ClickWorld({static_cast<float>(x), static_cast<float>(y), 0}); }

void BoardTest::PanUnderControl(const std::string& control, float x, float y) {
    engine::Vec2 point;
    ASSERT_TRUE(host.ScreenPointOf(control, point));
    engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec3 seen = camera.ScreenToWorldPoint(engine::Vec3(point));
    // Moving the camera shifts every point it sees by the same amount, so adding the difference is
    // enough. If the control sees (2, 3) and (5, 1) is wanted, the camera moves by 3 and -2.
    camera.transform.localPosition.Edit().x += x - seen.x;
    camera.transform.localPosition.Edit().y += y - seen.y;
}

void BoardTest::Select(int colorId) {
    // The colour id is the index of the selector among the palette's children; its click handler
    // is called directly, without a pointer event.
    Palette().transform.GetChild(static_cast<size_t>(colorId)).gameObject.GetComponent<ColorSelector>()->TaskOnClick();
}

void BoardTest::PaintAll() {
    for (Square* square : Squares()) {
        // Checked just before each click, so squares that are already coloured, including any
        // coloured since the loop began, are left alone.
        if (square->IsColored()) continue;
        // The brush must hold the square's own colour before the click, so it is chosen again for
        // every square.
        Select(square->expectedColorId);
        const engine::Vec3 p = square->transform.Position();
        host.ClickWorld(p);
    }
}

bool BoardTest::Painted(const Square& square) const { return square.IsColored(); }

engine::Color BoardTest::Shown(const Square& square) const { return square.GetComponent<engine::SpriteRenderer>()->color; }

std::string BoardTest::SaveFileText() const {
    // A save file that does not exist reads as an empty string, so a test can also check that
    // nothing was written.
    std::ifstream in(data->Path() / "pixelArt_gamedata.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string BoardTest::ActiveScene() const {
    const engine::Scene* scene = host.world.Tree().ActiveScene();
    return scene ? scene->Name() : std::string();
}
