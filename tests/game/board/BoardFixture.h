#pragma once
// The real "3 Coloring" scene on the headless host, over a temporary asset folder that holds the
// test's own level images beside links to the game's art, sounds, fonts and data.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "game/board/ColorPalette.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/PanZoom.h"
#include "game/board/Square.h"

#include "support/TempFolder.h"

/// Whether the UI image on the object is enabled (kept out of the fixture's own unit, whose host
/// headers bring a screenshot type of the same name).
bool ImageEnabled(const engine::GameObject& object);

/// Rows top first; each character is a colour of the legend, '.' a transparent pixel.
struct LevelPicture {
    std::vector<std::string> rows;
    std::map<char, engine::Color> legend;
};

class BoardTest : public ::testing::Test {
protected:
    BoardTest();
    ~BoardTest() override;

    /// Writes Images/<name>.png into the temporary assets.
    void WriteLevel(const std::string& name, const LevelPicture& picture);
    void WriteIllustration(const std::string& name);
    /// Sets the current level as the level selector does and loads the scene.
    void OpenLevel(const std::string& name, int levelId = 0, int buckets = 3);
    /// Opens the level and runs until the palette is built.
    void OpenAndBuild(const std::string& name, int levelId = 0, int buckets = 3);
    /// Adds the save manager of the run (normally in the opening scene).
    void AddSaveManager(int levels, int bonuses);

    ImageGridGenerator& Generator() const;
    ColorPalette& Palette() const;
    PanZoom& Camera() const;
    std::vector<Square*> Squares() const;
    /// The square of pixel (x, y), y from the bottom.
    Square* SquareAt(int x, int y) const;
    /// The squares the model links to this one, in link order.
    std::vector<Square*> Neighbours(const Square& square) const;
    void ClickSquare(int x, int y);
    /// Pans the main camera so the named control's screen point sees world point (x, y).
    void PanUnderControl(const std::string& control, float x, float y);
    void Select(int colorId);
    /// Paints every square with the brush, colour by colour, as a player would.
    void PaintAll();
    bool Painted(const Square& square) const;
    engine::Color Shown(const Square& square) const;
    std::string SaveFileText() const;
    /// The active scene's name.
    std::string ActiveScene() const;

    /// How often each scene the board leaves for was built (they are empty here).
    std::map<std::string, int> loads;

    std::unique_ptr<TempFolder> assets;
    std::unique_ptr<TempFolder> data;
    engine::TestHost host;
    engine::LogCapture log;
};
