#pragma once
// One colour button of the palette. Children: 0 the selection frame, 1 the clickable colour
// (its child 0 the number), 2 the count of squares still to paint.
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}

class ColorSelector : public engine::Behaviour {
public:
    /// Numbers on colours at least this bright (HSV value) are drawn black, others white.
    static constexpr float LightColorValue = 0.6f;

    engine::Color myColor;
    int myColorId = 0;
    engine::Ref<engine::Text> restOfSquares;
    /// The colour's shape on the button, shown when playing by shape (editor value).
    engine::Ref<engine::Image> shape;

    void Start() override;
    void TaskOnClick();
    void AssignColorToSelectorButton(engine::Color color);
    void AssignNumberToSelectorButton(int id);
    void AssignNumberOfColoredSquares(int count);
    void ShowShape(bool on);
};
