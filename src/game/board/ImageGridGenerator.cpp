/*
 * Turns the level's image into a playable board and frames it with the camera. Start loads the
 * image and builds the model, then a coroutine makes the squares column by column, lets the
 * LevelKeeper restore and finally has the palette generated. The model is shared by the generator,
 * the palette and each square, so all of them see the same counts. The last framing is remembered,
 * so that the view can be refreshed later without overriding what the player has done to it.
 */
#include "game/board/ImageGridGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "game/board/BoardLook.h"
#include "game/board/ColorPalette.h"
#include "game/board/DirectLevel.h"
#include "game/board/LevelImage.h"
#include "game/board/LevelKeeper.h"
#include "game/board/PanZoom.h"
#include "game/board/ShapeMode.h"
#include "game/board/Square.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/GameData.h"

void ImageGridGenerator::Start() {
    LoadGridFromSourceImage(GameData::currentImageName, GameData::pixelColor);
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = GameData::backgroundColor;
}

bool ImageGridGenerator::LoadGridFromSourceImage(const std::string& path, engine::Color pixelColor) {
    initialPixelColor = pixelColor;
    // A level opened directly wins over the assets. For any other name this is null and the image
    // is loaded from Images.
    sourceTexture = DirectLevelTexture(path);
    std::string error;
    if (!sourceTexture) sourceTexture = LevelImage::Load("Images/" + path, error);
    if (!sourceTexture) {
        LeaveBrokenLevel("the level image Images/" + path + " cannot be used: " + error);
        return false;
    }
    imageWidth = sourceTexture->Width();
    imageHeight = sourceTexture->Height();
    engine::Log::Info("Image width: " + std::to_string(imageWidth) + "Image height: " + std::to_string(imageHeight));
    const engine::Texture& image = *sourceTexture;
    // The lambda only borrows the texture, which sourceTexture keeps alive.
    board = std::make_shared<BoardModel>(
        BoardModel::FromPixels(imageWidth, imageHeight, [&image](int x, int y) { return image.GetPixel(x, y); }));
    if (board->CellCount() == 0) {
        LeaveBrokenLevel("the level image Images/" + path + " has no opaque pixel");
        return false;
    }
    // Centring goes first, because the next call records the camera's position as part of the
    // framing.
    CenterCamera();
    SetCameraToFullScreenImageGrid();
    StartCoroutine(LoadingRoutine());
    return true;
}

void ImageGridGenerator::LeaveBrokenLevel(const std::string& reason) {
    engine::Log::Error("The level cannot be played: " + reason);
    // Leaves for the story's next scene, so the player is not stuck on an empty board.
    StartCoroutine(SceneFlow::LoadNextSceneAsync(SceneFlow::StoryDestinationScene()));
}

engine::Task ImageGridGenerator::LoadingRoutine() {
    co_await engine::EndOfFrame{};
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->clip = imageLoadingSound;
        source->Play();
    }
    if (!palette) {
        engine::Log::Error("The board has no palette to fill");
        co_return;
    }
    // Must come before ReserveForSquares, which asks the palette how many buttons this board's
    // colours will need.
    palette->board = board;
    ReserveForSquares();
    // Decoded now, while the board is nearly empty, not in the frame the palette shows them.
    for (size_t id = 0; id < board->Colors().size(); ++id)
        if (auto shape = ShapeMode::ShapeSprite(static_cast<int>(id))) shape->texture->Pixels();
    BoardModel::Cell next = 0;
    for (int x = 0; x < imageWidth; ++x) {
        // Relies on the model listing its cells by ascending column, as next carries on from one
        // column to the following one. If the cells lie in columns 0, 0 and 2, the first pass
        // makes two squares, the second none and the third one.
        for (; next < board->CellCount() && board->Column(next) == x; ++next) AddCellWithExpectedColor(next);
        // Each column waits an equal share, so the waits add up to BuildSeconds for any width. An
        // empty column waits too and is counted, which keeps columnId equal to the image's x.
        co_await engine::WaitForSeconds{BuildSeconds / static_cast<float>(imageWidth)};
        ++columnCounter;
    }
    if (auto* keeper = GetComponent<LevelKeeper>()) keeper->Restore();
    // Comes after Restore, because the buttons take their counts and their visibility from the
    // rests as they stand now.
    CreateColorPalette();
    RefreshFramingNextFrame();  // the palette's strip is as wide as its colours need
}

engine::Rect ImageGridGenerator::OnScreen(const engine::Camera& camera) const {
    // Positions here are cell centres with the first at the origin, so the edges lie half a cell
    // further out: 20 columns at distance 1 reach from -0.5 to 19.5.
    const float d = distanceBetweenCells;
    const engine::Vec3 low = camera.WorldToScreenPoint({-d / 2, -d / 2, 0});
    const engine::Vec3 high = camera.WorldToScreenPoint({d * (imageWidth - 0.5f), d * (imageHeight - 0.5f), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void ImageGridGenerator::RefreshFramingNextFrame() { StartCoroutine(RefreshFraming()); }

engine::Task ImageGridGenerator::RefreshFraming() {
    co_await engine::NextFrame{};  // the controls laid out
    const engine::Camera* camera = engine::Camera::Main();
    // With no framing recorded yet there is nothing to compare the camera with.
    if (!camera || !framed_) co_return;
    const engine::Vec3 moved = camera->transform.Position() - framed_->cameraPosition;
    // Position and size are compared with a small tolerance, so rounding alone does not count as a
    // move by the player.
    const bool untouched = std::abs(moved.x) < 1e-3f && std::abs(moved.y) < 1e-3f &&
                           std::abs(camera->orthographicSize - framed_->orthographicSize) < 1e-3f;
    if (!untouched) co_return;  // the player's view stays as it is
    CenterCamera();
    SetCameraToFullScreenImageGrid();
}

engine::Vec3 ImageGridGenerator::CellPosition(int x, int y) const {
    return {cellInitPosition.x + distanceBetweenCells * static_cast<float>(x),
            cellInitPosition.y + distanceBetweenCells * static_cast<float>(y), cellInitPosition.z};
}

Square& ImageGridGenerator::AddCellWithExpectedColor(BoardModel::Cell cell) {
    const int x = board->Column(cell), y = board->Row(cell), colorId = board->ColorId(cell);
    engine::GameObject& object = engine::GameObject::Instantiate(cellTemplate, &transform);
    object.transform.SetPosition(CellPosition(x, y));
    object.transform.localRotation = 0;
    Square* square = object.GetComponent<Square>();
    if (!square) square = &object.AddComponent<Square>();
    square->expectedColorId = colorId;
    square->expectedColor = board->ExpectedColor(cell);
    // The preview is derived from the expected colour, so that has to be set first, and both are
    // in place before ShowUnpainted.
    square->previewColor = BoardLook::PreviewOf(square->expectedColor, initialPixelColor);
    square->ShowUnpainted();
    square->colorPalette = palette;
    square->board = board;
    square->cell = cell;  // squares are made in the model's order, so this is also the child index

    engine::GameObject& label = engine::GameObject::Instantiate(numberTemplate, numberCanvas ? &numberCanvas->transform : nullptr);
    label.transform.SetPosition(CellPosition(x, y));
    label.transform.localRotation = 0;
    if (auto* text = label.GetComponent<engine::Text>()) text->text = std::to_string(colorId);
    square->number = &label;
    // GridDisappear compares this number with its own counter to time the reveal.
    square->columnId = columnCounter;
    // Made with the column, so a large board in shape mode spreads the work over the build.
    if (ShapeMode::On()) square->ShowShape(true);
    return *square;
}

// Makes room in advance for everything the build will create. In shape mode a board of 400 cells
// needs 800 sprites and 1200 objects: a square, a label and a shape for each cell. Anything added
// to a square or its label in AddCellWithExpectedColor should be counted here too.
void ImageGridGenerator::ReserveForSquares() const {
    const size_t cells = board->CellCount();
    const size_t sprites = ShapeMode::On() ? 2 * cells : cells;  // the shape is a sprite of its own
    size_t glyphs = 0;
    // Each label shows its colour id, counted as one glyph below 10 and as two from there on.
    for (BoardModel::Cell cell = 0; cell < cells; ++cell) glyphs += board->ColorId(cell) < 10 ? 1 : 2;
    // The squares' and labels' own memory, so the columns take it from lists made now.
    const size_t shapes = sprites - cells;
    engine::GameObject::Reserve(2 * cells + shapes);
    engine::Object::Reserve<engine::SpriteRenderer>(sprites);
    engine::Object::Reserve<engine::BoxCollider2D>(cells);
    engine::Object::Reserve<Square>(cells);
    engine::Object::Reserve<engine::Text>(cells);
    // With the collider, Square and text; then the palette's buttons, made in the frame after the last column.
    engine::World::Current().Tree().ReserveBehaviours(sprites + 3 * cells + (palette ? palette->BehavioursToCome() : 0));
    engine::SceneTree::ReserveChildren(transform, cells);
    if (numberCanvas) engine::SceneTree::ReserveChildren(numberCanvas->transform, cells);
    engine::SpriteRegistry::Reserve(sprites);
    engine::BoxCollider2D::Reserve(cells);
    engine::UiRegistry::Reserve(cells);
    if (auto* renderer = engine::World::Current().GetSystem<engine::RenderSystem>()) renderer->Reserve({sprites, cells, glyphs});
}

void ImageGridGenerator::CreateColorPalette() {
    if (!palette) return;
    palette->GenerateColorPaletteFromColorList();
    // Selects directly, not through a button click, so no button sound plays when the board opens.
    palette->SetSelectedColor(palette->FirstRemainingColor());
}

void ImageGridGenerator::CenterCamera() {
    if (engine::Camera* camera = engine::Camera::Main()) camera->transform.SetPosition(GetCenteredCameraPositionForCurrentImage());
}

void ImageGridGenerator::SetCameraToFullScreenImageGrid() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    camera->orthographicSize = GetCameraFullScreenOrtographicSize();
    // Remembers exactly what was set, which RefreshFraming later compares with the camera to see
    // whether the player has moved it.
    framed_ = BoardFraming{camera->transform.Position(), camera->orthographicSize};
    if (auto* panZoom = camera->GetComponent<PanZoom>()) {
        panZoom->zoomOutMin = MinZoom;
        // Leaves some room to zoom out past the full board: a size of 12.7 gives 12 + 2 = 14. The
        // limit never falls below MinZoom, so the range stays valid for tiny images.
        panZoom->zoomOutMax = std::max(MinZoom, std::trunc(camera->orthographicSize) + 2);
    }
}

// Computes position and size together from the area the controls leave free at the given moment.
// Without a BoardFrame the whole screen counts as free.
BoardFraming ImageGridGenerator::Framing(BoardFrame::Moment moment) const {
    const engine::Vec2i screen = engine::World::Current().ScreenSize();
    const engine::Rect free = frame ? frame->FreeArea(moment, screen)
                                    : engine::Rect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    return BoardFrame::Frame(free, screen, {static_cast<float>(imageWidth), static_cast<float>(imageHeight)},
                             distanceBetweenCells, -10);
}

engine::Vec3 ImageGridGenerator::GetCenteredCameraPositionForCurrentImage(BoardFrame::Moment moment) const {
    return Framing(moment).cameraPosition;
}

float ImageGridGenerator::GetCameraFullScreenOrtographicSize(BoardFrame::Moment moment) const {
    return Framing(moment).orthographicSize;
}
