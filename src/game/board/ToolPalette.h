#pragma once
// The painting tools beside the palette: child 0 the brush, child 1 the bucket, and how many
// bucket fills are left.
#include "engine/core/GameObject.h"

class ColorPalette;
namespace engine {
class Button;
class Text;
}

class ToolPalette : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "ToolPalette";

    // Editor values.
    engine::Ref<ColorPalette> colorPalette;
    engine::Ref<engine::Text> bucketLeftText;
    engine::Ref<engine::Button> bucketButton;
    engine::Color unselectedColor = engine::Color::White();
    engine::Color selectedColor{1, 0.85f, 0.3f, 1};

    void ActivateSelectedTool(int selectedId);
    /// At 0 or below the bucket leaves and the brush is selected.
    void SetBucketNumber(int value);
};

class ToolSelector : public engine::Behaviour {
public:
    void Start() override;
    void TaskOnClick();
};
