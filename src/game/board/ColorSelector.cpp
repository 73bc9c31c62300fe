/*
 * Handles one button of the palette: it shows the colour, number, shape and rest it is given, and
 * turns a tap into a selection. ColorPalette assigns these values while it builds the buttons, and
 * Start connects the clickable child to TaskOnClick. A missing child, image or text is skipped,
 * not treated as an error.
 */
#include "game/board/ColorSelector.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ColorPalette.h"
#include "game/board/ShapeMode.h"
#include "game/flow/ButtonAudio.h"

namespace {
engine::GameObject* ColourButton(const engine::Transform& selector) {
    return selector.ChildCount() > 1 ? &selector.GetChild(1).gameObject : nullptr;
}
engine::Text* NumberText(const engine::Transform& selector) {
    engine::GameObject* button = ColourButton(selector);
    if (!button || button->transform.ChildCount() == 0) return nullptr;
    return button->transform.GetChild(0).gameObject.GetComponent<engine::Text>();
}
}  // namespace

void ColorSelector::Start() {
    if (engine::GameObject* button = ColourButton(transform))
        if (auto* clickable = button->GetComponent<engine::Button>())
            clickable->onClick.AddListener(engine::Listener<>::Of(this, &ColorSelector::TaskOnClick));
}

void ColorSelector::TaskOnClick() {
    ButtonAudio::Play("button2Audio");
    auto* palette = gameObject.GetComponentInParent<ColorPalette>();
    // A selector that is not under a palette still plays the sound but selects nothing.
    if (!palette) return;
    // Tapping the colour already chosen asks where its last squares are.
    const bool again = palette->isInitialized && palette->selectedColorId == myColorId;
    // Comes after the comparison above, because it makes the two ids equal and every tap would
    // then look like a second one.
    palette->SetSelectedColor(myColorId);
    if (again && palette->restFinder) palette->restFinder->Find();
}

void ColorSelector::AssignColorToSelectorButton(engine::Color color) {
    myColor = color;
    if (engine::GameObject* button = ColourButton(transform))
        if (auto* image = button->GetComponent<engine::Image>()) image->color = color;
    // The largest channel decides, not perceived brightness: (0.2, 0.5, 0.3) gives 0.5 and a white
    // number, while pure blue gives 1 and a black one.
    const float value = std::max({color.r, color.g, color.b});
    if (engine::Text* number = NumberText(transform))
        number->color = value < LightColorValue ? engine::Color::White() : engine::Color::Black();
}

void ColorSelector::AssignNumberToSelectorButton(int id) {
    myColorId = id;
    if (engine::Text* number = NumberText(transform)) number->text = std::to_string(id);
    if (shape) shape->sprite = ShapeMode::ShapeSprite(id);
    // Takes the shape mode as it is when the button is set up. Later switches arrive through
    // ColorPalette::ShowShapes.
    ShowShape(ShapeMode::On());
}

void ColorSelector::ShowShape(bool on) {
    if (shape) shape->gameObject.SetActive(on);
}

void ColorSelector::AssignNumberOfColoredSquares(int count) {
    if (restOfSquares) restOfSquares->text = std::to_string(count);
}
