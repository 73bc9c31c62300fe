#include "PaintBoardStep.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/board/ColorPalette.h"
#include "game/board/ImageGridGenerator.h"
#include "game/board/Square.h"
#include "game/board/ToolPalette.h"

namespace {

constexpr double kBuildLimitSeconds = 10;
constexpr double kFillLimitSeconds = 30;
constexpr double kPaletteSettleSeconds = 0.6;  // a finished colour's button leaves and the stack closes up

std::vector<Square*> UnpaintedSquares(engine::GameObject& board, int colorId) {
    std::vector<Square*> squares;
    for (size_t i = 0; i < board.transform.ChildCount(); ++i) {
        auto* square = board.transform.GetChild(i).gameObject.GetComponent<Square>();
        if (square && !square->IsColored() && square->expectedColorId == colorId) squares.push_back(square);
    }
    return squares;
}

// The palette's clickable button of a colour (child 1 of the colour's entry).
engine::GameObject* ColourButton(ColorPalette& palette, int colorId) {
    if (static_cast<size_t>(colorId) >= palette.transform.ChildCount()) return nullptr;
    engine::Transform& entry = palette.transform.GetChild(colorId);
    return entry.ChildCount() > 1 ? &entry.GetChild(1).gameObject : nullptr;
}

// The clickable button of a tool (child 0 of the tool's entry): 0 brush, 1 bucket.
engine::GameObject* ToolButton(int tool) {
    engine::GameObject* tools = engine::GameObject::Find(ToolPalette::ObjectName);
    if (!tools || static_cast<size_t>(tool) >= tools->transform.ChildCount()) return nullptr;
    engine::Transform& entry = tools->transform.GetChild(tool);
    return entry.ChildCount() > 0 && entry.gameObject.ActiveInHierarchy() ? &entry.GetChild(0).gameObject : nullptr;
}

// Taps a square; when a button covers it, the board is first moved so the square is in the middle
// of the screen, as a player drags the board to reach it.
void TapSquare(engine::Driver& driver, const Square& square) {
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 where = square.transform.Position();
    if (camera && driver.GetWorld().IsPointerOverUi(driver.WorldToScreen(where))) {
        const engine::Vec3 eye = camera->transform.Position();
        camera->transform.SetPosition({where.x, where.y, eye.z});
    }
    driver.ClickWorld(where);
}

std::string PaintColour(engine::Driver& driver, ColorPalette& palette, engine::GameObject& board, int colorId,
                        bool useBucket) {
    engine::GameObject* button = ColourButton(palette, colorId);
    if (!button || !button->ActiveInHierarchy()) return "the palette has no button for colour " + std::to_string(colorId);
    driver.ClickObject(*button);
    if (palette.selectedColorId != colorId) return "tapping the button of colour " + std::to_string(colorId) + " did not select it";

    if (useBucket && palette.bucketLeft > 0) {
        if (engine::GameObject* bucket = ToolButton(1)) {
            driver.ClickObject(*bucket);
            std::vector<Square*> squares = UnpaintedSquares(board, colorId);
            if (!squares.empty()) TapSquare(driver, *squares.front());
            // The fill spreads over a few frames; wait until it stops growing.
            size_t left = UnpaintedSquares(board, colorId).size();
            for (double waited = 0; waited < kFillLimitSeconds; waited += 0.2) {
                driver.Advance(0.2);
                const size_t now = UnpaintedSquares(board, colorId).size();
                if (now == left) break;
                left = now;
            }
            if (engine::GameObject* brush = ToolButton(0)) driver.ClickObject(*brush);
        }
    }
    for (Square* square : UnpaintedSquares(board, colorId)) {
        engine::Ref<Square> alive(square);
        TapSquare(driver, *square);
        if (alive && !alive->IsColored()) return "a square of colour " + std::to_string(colorId) + " stayed unpainted after a tap";
    }
    return {};
}

}  // namespace

void AddPaintBoardStep(engine::ScenarioRunner& runner, engine::Driver& driver) {
    runner.AddCommand("paint-board", [&driver](const std::vector<std::string>& args) -> std::string {
        const bool useBucket = !args.empty() && args[0] == "bucket";
        engine::GameObject* board = engine::GameObject::Find(ImageGridGenerator::ObjectName);
        engine::GameObject* paletteObject = engine::GameObject::Find(ColorPalette::ObjectName);
        ColorPalette* palette = paletteObject ? paletteObject->GetComponent<ColorPalette>() : nullptr;
        if (!board || !palette) return "there is no board to paint";
        // The board leaves with its scene (an unplayable image does that at once): held by Refs.
        const engine::Ref<engine::GameObject> boardAlive(board);
        const engine::Ref<ColorPalette> alive(palette);
        if (!driver.RunUntil([&] { return !alive || alive->isInitialized; }, kBuildLimitSeconds) || !alive)
            return "the board was not built in time";
        for (int id = 0; alive && boardAlive && id < static_cast<int>(palette->board->Rests().size()); ++id) {
            if (palette->board->Rest(id) == 0) continue;
            if (std::string error = PaintColour(driver, *palette, *board, id, useBucket); !error.empty()) return error;
            driver.Advance(kPaletteSettleSeconds);
        }
        return std::string();
    });
}
