#pragma once
// The column of colour buttons beside the board: the current colour and tool, the unpainted
// squares per colour, and the end of the level when every colour is done.
#include <memory>

#include "engine/core/GameObject.h"
#include "game/board/BoardModel.h"
#include "game/board/Celebration.h"
#include "game/board/RestFinder.h"
#include "game/board/StrokeSounds.h"

class ColorPalette : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "ColorPalette";
    static constexpr double HideFinishedSeconds = 0.2;
    static constexpr double CloseUpSeconds = 0.35;

    enum class PaintingTool : int32_t { brush = 0, bucket = 1 };

    bool isInitialized = false;
    PaintingTool selectedTool = PaintingTool::brush;
    // Editor values: child 0 is built from the template in the scene; copies follow it.
    engine::Template colorSelectorTemplate;
    float YTranslationBetweenColorSelectors = -100;
    /// Slots fill a column from the top, then the next column (the longest palettes take two);
    /// with fillRows a row from the left, then the next row (XTranslationBetweenColumns apart
    /// along the row, YTranslationBetweenColorSelectors between rows).
    int slotsPerColumn = 100;
    bool fillRows = false;
    float XTranslationBetweenColumns = 0;
    engine::Vec3 initialColorSelectorPosition;
    /// The level's colours and the squares left of each; the grid generator hands its model over.
    std::shared_ptr<BoardModel> board = std::make_shared<BoardModel>();
    int bucketLeft = 0;
    engine::Color defaultColor{0.8f, 0.8f, 0.8f, 1};
    engine::Color selectedColor{1, 0, 0, 1};
    int selectedColorId = 0;
    engine::Ref<StrokeSounds> strokeSounds;
    /// Finds the last squares of the selected colour (a tap on its button once selected asks it).
    engine::Ref<RestFinder> restFinder;
    engine::Ref<Celebration> celebration;

    void GenerateColorPaletteFromColorList();
    /// The behaviours making the palette adds: a copy of the first button's for every further colour.
    size_t BehavioursToCome() const;
    void AddNewColorToPalette(engine::Color color, int id);
    void SetSelectedColor(int colorId);
    engine::Color GetSelectedColor() const { return selectedColor; }
    void HighlightSelectedButton();
    /// A square of colour `id` was painted: its button shows the new rest, and a colour or the
    /// level that is done ends.
    void SquarePainted(int id);
    engine::Task ReorderNotCompletedColorsInPalette(int finishedId);
    void SetNewSelectedColor(int finishedId);
    /// The lowest colour id with squares left (0 when none has).
    int FirstRemainingColor() const;
    void CheckForLevelCompletion();
    void SetLevelAsCompletedForTesting();
    int GetSquareRestsSum() const;
    void SetUpBucketCount();
    void DecreaseBucketCount();
    void PlayErrorSound();
    /// A stroke's note for colour `id`, pitched by how far the colour is painted.
    void PlayStroke(int id);
    void ShowShapes(bool on);

    /// Local position of stack slot k.
    engine::Vec3 SlotPosition(int slot) const;
    /// Puts the shown buttons in their slots, in order.
    void PlaceSlots();

private:
    void CompleteLevel();
    void ShowBucketCount();
    bool ClickButton(size_t index);
};
