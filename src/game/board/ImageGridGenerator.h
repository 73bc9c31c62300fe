#pragma once
// Turns the current level's image into the board: one square and one number per opaque pixel,
// built column by column over about 2.7 seconds, with the palette's colours and counts.
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Texture.h"
#include "game/board/BoardModel.h"
#include "game/board/BoardFrame.h"

namespace engine {
class Camera;
}

class ColorPalette;
class Square;
class ToolPalette;

class ImageGridGenerator : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "ImageGridGenerator";
    /// The whole board appears in this time, whatever its width.
    static constexpr float BuildSeconds = 2.7f;
    static constexpr float MinZoom = 4;

    // Editor values.
    engine::Template cellTemplate;
    engine::Template numberTemplate;
    float distanceBetweenCells = 1;
    engine::Vec3 cellInitPosition;
    engine::Ref<ColorPalette> palette;
    engine::Ref<ToolPalette> tools;
    engine::Ref<engine::GameObject> numberCanvas;
    std::shared_ptr<engine::AudioClip> imageLoadingSound;
    engine::Ref<BoardFrame> frame;

    // Loading state.
    std::shared_ptr<engine::Texture> sourceTexture;
    /// Read from the image at once; the squares that show it appear column by column.
    std::shared_ptr<BoardModel> board;
    int imageWidth = 0;
    int imageHeight = 0;
    engine::Color initialPixelColor = engine::Color::White();
    int columnCounter = 0;

    void Start() override;

    /// False (with an error logged) when the image is missing or has no opaque pixel.
    bool LoadGridFromSourceImage(const std::string& path, engine::Color pixelColor);
    Square& AddCellWithExpectedColor(BoardModel::Cell cell);
    void CreateColorPalette();
    /// Every square is a sprite with a collider and a Square (and a shape sprite in shape mode)
    /// beside a number label of a glyph per digit: room for them all before the first column, so
    /// neither the object lists, the registries nor the draw list grow, copying themselves, in the
    /// middle of the build; the behaviours' lists have room for the palette's buttons too.
    void ReserveForSquares() const;

    void CenterCamera();
    void SetCameraToFullScreenImageGrid();
    /// The camera that frames the board whole in the room the controls leave.
    engine::Vec3 GetCenteredCameraPositionForCurrentImage(BoardFrame::Moment moment = BoardFrame::Moment::Painting) const;
    float GetCameraFullScreenOrtographicSize(BoardFrame::Moment moment = BoardFrame::Moment::Painting) const;
    /// Frames the board whole again on the next frame, when the controls around it changed (the
    /// palette filled, the tutorial caption shown), unless the player has moved or zoomed since.
    void RefreshFramingNextFrame();
    /// The board's squares on the screen through the camera, in pixels from the bottom-left.
    engine::Rect OnScreen(const engine::Camera& camera) const;
    int GetImageWidth() const { return imageWidth; }
    int GetImageHeight() const { return imageHeight; }

private:
    engine::Task LoadingRoutine();
    BoardFraming Framing(BoardFrame::Moment moment) const;
    engine::Task RefreshFraming();

    std::optional<BoardFraming> framed_;  // the camera as last framed whole
    /// Pixel (x, y) of the level: one board column per x, rows from the bottom.
    engine::Vec3 CellPosition(int x, int y) const;
    void LeaveBrokenLevel(const std::string& reason);
};
