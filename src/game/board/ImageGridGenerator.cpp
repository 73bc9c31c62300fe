#include "game/board/ImageGridGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/board/ColorPalette.h"
#include "game/board/DirectLevel.h"
#include "game/board/PanZoom.h"
#include "game/board/Square.h"
#include "game/flow/SceneFlow.h"
#include "game/progress/GameData.h"

size_t ColorBits::operator()(const engine::Color& c) const {
    size_t hash = 0;
    for (float component : {c.r, c.g, c.b, c.a}) {
        uint32_t bits;
        std::memcpy(&bits, &component, sizeof bits);  // the web build's libc++ has no std::bit_cast
        hash = hash * 1000003u ^ bits;
    }
    return hash;
}

void ImageGridGenerator::Start() {
    LoadGridFromSourceImage(GameData::currentImageName, GameData::pixelColor);
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = GameData::backgroundColor;
}

bool ImageGridGenerator::LoadGridFromSourceImage(const std::string& path, engine::Color pixelColor) {
    initialPixelColor = pixelColor;
    sourceTexture = DirectLevelTexture(path);
    if (!sourceTexture) sourceTexture = engine::Resources::LoadTexture("Images/" + path);
    if (!sourceTexture) {
        LeaveBrokenLevel("the level image Images/" + path + " cannot be loaded");
        return false;
    }
    imageWidth = sourceTexture->Width();
    imageHeight = sourceTexture->Height();
    engine::Log::Info("Image width: " + std::to_string(imageWidth) + "Image height: " + std::to_string(imageHeight));
    bool anyOpaque = false;
    for (int x = 0; x < imageWidth && !anyOpaque; ++x)
        for (int y = 0; y < imageHeight && !anyOpaque; ++y) anyOpaque = sourceTexture->GetPixel(x, y).a != 0;
    if (!anyOpaque) {
        LeaveBrokenLevel("the level image Images/" + path + " has no opaque pixel");
        return false;
    }
    CenterCamera();
    SetCameraToFullScreenImageGrid();
    StartCoroutine(LoadingRoutine());
    return true;
}

void ImageGridGenerator::LeaveBrokenLevel(const std::string& reason) {
    engine::Log::Error("The level cannot be played: " + reason);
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
    ColorPalette& board = *palette;
    std::vector<Square*> oldColumn;
    for (int x = 0; x < imageWidth; ++x) {
        std::vector<Square*> newColumn;
        newColumn.reserve(static_cast<size_t>(imageHeight));
        for (int y = 0; y < imageHeight; ++y) {
            const engine::Color pixel = sourceTexture->GetPixel(x, y);
            if (pixel.a == 0) {
                newColumn.push_back(nullptr);
                continue;
            }
            if (colorHash.insert(pixel).second) {
                board.colorList.push_back(pixel);
                board.squareRests.push_back(1);
                newColumn.push_back(&AddCellWithExpectedColor(x, y, pixel, static_cast<int>(board.colorList.size()) - 1));
                continue;
            }
            for (size_t id = 0; id < board.colorList.size(); ++id) {
                if (board.colorList[id] != pixel) continue;
                board.squareRests[id] += 1;
                newColumn.push_back(&AddCellWithExpectedColor(x, y, pixel, static_cast<int>(id)));
            }
        }
        AssignNeighboursToAllSquares(newColumn, oldColumn);
        oldColumn = std::move(newColumn);
        co_await engine::WaitForSeconds{BuildSeconds / static_cast<float>(imageWidth)};
        ++columnCounter;
    }
    CreateColorPalette();
}

engine::Vec3 ImageGridGenerator::CellPosition(int x, int y) const {
    return {cellInitPosition.x + distanceBetweenCells * static_cast<float>(x),
            cellInitPosition.y + distanceBetweenCells * static_cast<float>(y), cellInitPosition.z};
}

Square& ImageGridGenerator::AddCellWithExpectedColor(int x, int y, engine::Color pixelColor, int colorId) {
    engine::GameObject& cell = engine::GameObject::Instantiate(cellTemplate, &transform);
    cell.transform.SetPosition(CellPosition(x, y));
    cell.transform.localRotation = 0;
    if (auto* sprite = cell.GetComponent<engine::SpriteRenderer>()) sprite->color = initialPixelColor;
    Square* square = cell.GetComponent<Square>();
    if (!square) square = &cell.AddComponent<Square>();
    square->expectedColorId = colorId;
    square->expectedColor = pixelColor;
    square->childIndex = transform.ChildCount() - 1;  // the template's root is our newest child

    engine::GameObject& label = engine::GameObject::Instantiate(numberTemplate, numberCanvas ? &numberCanvas->transform : nullptr);
    label.transform.SetPosition(CellPosition(x, y));
    label.transform.localRotation = 0;
    if (auto* text = label.GetComponent<engine::Text>()) text->text = std::to_string(colorId);
    square->number = &label;
    square->columnId = columnCounter;
    return *square;
}

void ImageGridGenerator::AssignNeighboursToAllSquares(const std::vector<Square*>& newColumn,
                                                      const std::vector<Square*>& oldColumn) {
    for (size_t i = 0; i < newColumn.size(); ++i) {
        Square* square = newColumn[i];
        if (!square) continue;
        if (i + 1 < newColumn.size() && newColumn[i + 1]) {
            Square* above = newColumn[i + 1];
            square->neighbours.emplace_back(above);
            above->neighbours.emplace_back(square);
        }
        if (i < oldColumn.size() && oldColumn[i]) {
            Square* left = oldColumn[i];
            left->neighbours.emplace_back(square);
            square->neighbours.emplace_back(left);
        }
    }
}

void ImageGridGenerator::CreateColorPalette() {
    if (!palette) return;
    palette->GenerateColorPaletteFromColorList();
    palette->SetSelectedColor(0);
}

void ImageGridGenerator::CenterCamera() {
    if (engine::Camera* camera = engine::Camera::Main()) camera->transform.SetPosition(GetCenteredCameraPositionForCurrentImage());
}

void ImageGridGenerator::SetCameraToFullScreenImageGrid() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    camera->orthographicSize = GetCameraFullScreenOrtographicSize();
    if (auto* panZoom = camera->GetComponent<PanZoom>()) {
        panZoom->zoomOutMin = MinZoom;
        panZoom->zoomOutMax = std::max(MinZoom, std::trunc(camera->orthographicSize) + 2);
    }
}

engine::Vec3 ImageGridGenerator::GetCenteredCameraPositionForCurrentImage() const {
    const float d = distanceBetweenCells;
    return {d * static_cast<float>(imageWidth - 1) * 0.5f, d * static_cast<float>(imageHeight - 1) * 0.5f, -10};
}

float ImageGridGenerator::GetCameraFullScreenOrtographicSize() const {
    const float d = distanceBetweenCells;
    return d * (static_cast<float>(std::max(imageWidth, imageHeight) - 1) * 0.5f) + d * 0.5f;
}
