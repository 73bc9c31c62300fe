/*
 * Fills the column of colour buttons from the board model and keeps it in step with painting. A
 * button's child index is its colour id throughout, so finished buttons are hidden, not removed,
 * and the visible ones are moved up into free slots. The generator must hand over its board before
 * the palette is made. From then on the model holds the counts and the palette only reads them.
 * When a colour's rest reaches 0 a coroutine hides its button and moves the selection on, and when
 * the sum of all rests is 0 the level ends.
 */
#include "game/board/ColorPalette.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/PaintingMenu.h"
#include "game/board/ColorSelector.h"
#include "game/board/PanZoom.h"
#include "game/board/ToolPalette.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"

namespace {
engine::GameObject& Child(const engine::Transform& parent, size_t index) { return parent.GetChild(index).gameObject; }

// Counts the object's own components that are behaviours, then recurses into its children, hidden
// ones included.
size_t BehavioursIn(const engine::GameObject& object) {
    size_t count = 0;
    for (const auto& component : object.Components()) count += component->AsBehaviour() != nullptr;
    for (size_t i = 0; i < object.transform.ChildCount(); ++i) count += BehavioursIn(Child(object.transform, i));
    return count;
}
}  // namespace

size_t ColorPalette::BehavioursToCome() const {
    if (!board || board->Colors().size() < 2 || transform.ChildCount() == 0) return 0;
    // The first colour uses the button already in the scene, so only the others need copies: 5
    // colours and a button with 9 behaviours in its tree give 4 * 9 = 36.
    return (board->Colors().size() - 1) * BehavioursIn(Child(transform, 0));
}

engine::Vec3 ColorPalette::SlotPosition(int slot) const {
    // A zero or negative editor value counts as 1, which keeps the modulo and the division below
    // from dividing by zero.
    const int perColumn = slotsPerColumn > 0 ? slotsPerColumn : 1;
    // With 10 slots per column, slot 12 gives along 2 and across 1: the third place of the second
    // column, or of the second row with fillRows.
    const float along = static_cast<float>(slot % perColumn), across = static_cast<float>(slot / perColumn);
    if (fillRows)
        return initialColorSelectorPosition + engine::Vec3{XTranslationBetweenColumns * along, YTranslationBetweenColorSelectors * across, 0};
    return initialColorSelectorPosition + engine::Vec3{XTranslationBetweenColumns * across, YTranslationBetweenColorSelectors * along, 0};
}

// The slot number advances only for shown buttons, so hidden ones leave no gap: with colour 1 of 0
// to 3 hidden, buttons 0, 2 and 3 take slots 0, 1 and 2.
void ColorPalette::PlaceSlots() {
    int slot = 0;
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (engine::GameObject& button = Child(transform, i); button.ActiveSelf()) button.transform.localPosition = SlotPosition(slot++);
}

void ColorPalette::GenerateColorPaletteFromColorList() {
    const std::vector<engine::Color>& colors = board->Colors();
    // Ids go in ascending order, because colour 0 sets the start position the others are placed
    // from and each copy must become the child whose index is its id.
    for (size_t id = 0; id < colors.size(); ++id) AddNewColorToPalette(colors[id], static_cast<int>(id));
    // Buttons were first placed by id. This second pass closes the gaps left by colours that are
    // already done.
    PlaceSlots();
    isInitialized = true;
    SetUpBucketCount();
    PaintingMenu::Play(PaintingMenu::ShowUpState);
}

void ColorPalette::AddNewColorToPalette(engine::Color color, int id) {
    if (transform.ChildCount() == 0) {
        engine::Log::Error("The palette has no colour button to start from");
        return;
    }
    if (id == 0) {
        // Read from the scene's button before any copy is placed, since SlotPosition adds its
        // offsets to this value.
        initialColorSelectorPosition = Child(transform, 0).transform.localPosition;
    } else {
        engine::GameObject& copy = engine::GameObject::Instantiate(colorSelectorTemplate, &transform);
        copy.transform.localPosition = SlotPosition(id);
    }
    // Finds the button by id, which holds for the scene's own button as well as for the copy just
    // appended.
    engine::GameObject& button = Child(transform, static_cast<size_t>(id));
    if (auto* selector = button.GetComponent<ColorSelector>()) {
        selector->AssignColorToSelectorButton(color);
        selector->AssignNumberToSelectorButton(id);
        selector->AssignNumberOfColoredSquares(board->Rest(id));
    }
    // A half-painted level opened again may have colours done already.
    button.SetActive(board->Rest(id) > 0);
}

// An id outside the level's colours is logged and leaves the current selection as it was.
void ColorPalette::SetSelectedColor(int colorId) {
    if (colorId < 0 || static_cast<size_t>(colorId) >= board->Colors().size()) {
        engine::Log::Error("No colour " + std::to_string(colorId) + " in this palette");
        return;
    }
    selectedColorId = colorId;
    selectedColor = board->Colors()[static_cast<size_t>(colorId)];
    HighlightSelectedButton();
}

void ColorPalette::HighlightSelectedButton() {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        const engine::Transform& button = transform.GetChild(i);
        // The frame is child 0 and the count is child 2, so a button with fewer than three
        // children is passed over.
        if (button.ChildCount() < 3) continue;
        const bool selected = static_cast<int>(i) == selectedColorId;
        if (auto* frame = Child(button, 0).GetComponent<engine::Image>()) frame->SetEnabled(selected);
        if (auto* rest = Child(button, 2).GetComponent<engine::Text>()) rest->color = selected ? engine::Color::White() : defaultColor;
    }
}

void ColorPalette::SquarePainted(int id) {
    if (id < 0 || static_cast<size_t>(id) >= board->Rests().size()) return;
    // The model must already have counted the painted square, as the rest is only read here.
    const int rest = board->Rest(id);
    if (static_cast<size_t>(id) < transform.ChildCount())
        if (auto* selector = Child(transform, static_cast<size_t>(id)).GetComponent<ColorSelector>())
            selector->AssignNumberOfColoredSquares(rest);
    // Everything below is for a finished colour. The sound and the completion check happen at
    // once, while the button is hidden by the coroutine a moment later.
    if (rest != 0) return;
    if (strokeSounds) strokeSounds->PlayColourDone();
    StartCoroutine(ReorderNotCompletedColorsInPalette(id));
    CheckForLevelCompletion();
}

engine::Task ColorPalette::ReorderNotCompletedColorsInPalette(int finishedId) {
    co_await engine::WaitForSeconds{HideFinishedSeconds};
    // Hidden after 0.2 s, and the others close up 0.35 s after that, so the gap is visible for a
    // short while.
    Child(transform, static_cast<size_t>(finishedId)).SetActive(false);
    co_await engine::WaitForSeconds{CloseUpSeconds};
    PlaceSlots();
    bool clicked = false;
    // Later colours are tried first, then SetNewSelectedColor tries the earlier ones. With 2
    // finished and 3 already hidden, 4 is clicked; with 4 hidden too, the search goes on from 0.
    // If the player picked another colour during the waits, the selection is left alone.
    for (size_t i = static_cast<size_t>(finishedId) + 1; i < transform.ChildCount() && !clicked; ++i) {
        // The next remaining colour takes over the selection of the finished one.
        if (Child(transform, i).ActiveSelf() && selectedColorId == finishedId) clicked = ClickButton(i);
    }
    if (!clicked && selectedColorId == finishedId) SetNewSelectedColor(finishedId);
}

int ColorPalette::FirstRemainingColor() const {
    for (size_t id = 0; id < board->Rests().size(); ++id)
        if (board->Rests()[id] > 0) return static_cast<int>(id);
    return 0;
}

bool ColorPalette::ClickButton(size_t index) {
    auto* selector = Child(transform, index).GetComponent<ColorSelector>();
    if (!selector) return false;
    // Goes through the same handler as a tap, so the button sound plays and the selection changes
    // in the same way.
    selector->TaskOnClick();
    return true;
}

void ColorPalette::SetNewSelectedColor(int finishedId) {
    for (size_t i = 0; i < transform.ChildCount() && static_cast<int>(i) < finishedId; ++i) {
        if (Child(transform, i).ActiveSelf() && ClickButton(i)) return;
    }
}

void ColorPalette::CheckForLevelCompletion() {
    if (GetSquareRestsSum() != 0) return;
    CompleteLevel();
}

void ColorPalette::SetLevelAsCompletedForTesting() { CompleteLevel(); }

void ColorPalette::CompleteLevel() {
    engine::Log::Info("Heureka! Vsechny ctverecky byly obarveny!");
    // Marked as finished before SaveData runs, so the save can take the new state in.
    GameData::SetLevelAsFinished();
    if (engine::GameObject* object = engine::GameObject::Find(GameDataManager::ObjectName))
        if (auto* manager = object->GetComponent<GameDataManager>()) manager->SaveData();
    PaintingMenu::Play(PaintingMenu::HideState);
    if (celebration) celebration->Burst(board->Colors());
    if (PanZoom* panZoom = PanZoom::OfMainCamera()) panZoom->ZoomCameraOnSuccessEnding();
}

int ColorPalette::GetSquareRestsSum() const { return board->RestSum(); }

void ColorPalette::SetUpBucketCount() {
    // The palette works on its own copy of the count, which DecreaseBucketCount lowers without
    // touching GameData.
    bucketLeft = GameData::bucketLeft;
    ShowBucketCount();
}

void ColorPalette::DecreaseBucketCount() {
    bucketLeft -= 1;
    ShowBucketCount();
}

void ColorPalette::ShowBucketCount() {
    engine::GameObject* object = engine::GameObject::Find(ToolPalette::ObjectName);
    if (auto* tools = object ? object->GetComponent<ToolPalette>() : nullptr) tools->SetBucketNumber(bucketLeft);
}

void ColorPalette::PlayStroke(int id) {
    const int total = board->Total(id);
    // The first argument is the number of squares already painted: a total of 40 with 25 left
    // gives 15 of 40.
    if (strokeSounds) strokeSounds->PlayStroke(total - board->Rest(id), total);
}

void ColorPalette::ShowShapes(bool on) {
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (auto* selector = Child(transform, i).GetComponent<ColorSelector>()) selector->ShowShape(on);
}

void ColorPalette::PlayErrorSound() {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        // Stopped first, so that a second mistake soon after the first starts the sound from its
        // beginning.
        source->Stop();
        source->Play();
    }
}
