/*
 * Passes a tap on a tool to the palette: ToolSelector sends its own place among its siblings, and
 * ToolPalette uses that number both to tint its children and to choose the brush or the bucket.
 * SetBucketNumber overrides the choice when the fills run out.
 */
#include "game/board/ToolPalette.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ColorPalette.h"
#include "game/flow/ButtonAudio.h"

namespace {
void Tint(const engine::Transform& tool, engine::Color color) {
    if (auto* image = tool.gameObject.GetComponent<engine::Image>()) image->color = color;
}
}  // namespace

void ToolPalette::ActivateSelectedTool(int selectedId) {
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        Tint(transform.GetChild(i), static_cast<int>(i) == selectedId ? selectedColor : unselectedColor);
    if (!colorPalette) return;
    // An id other than 0 or 1 changes the tints but leaves the tool as it was.
    if (selectedId == 0) colorPalette->selectedTool = ColorPalette::PaintingTool::brush;
    if (selectedId == 1) colorPalette->selectedTool = ColorPalette::PaintingTool::bucket;
}

void ToolPalette::SetBucketNumber(int value) {
    if (value <= 0) {
        if (bucketButton) {
            if (engine::Transform* tool = bucketButton->transform.Parent()) tool->gameObject.SetActive(false);
        }
        if (colorPalette) colorPalette->selectedTool = ColorPalette::PaintingTool::brush;
        if (transform.ChildCount() > 0) Tint(transform.GetChild(0), selectedColor);
    }
    if (bucketLeftText) bucketLeftText->text = std::to_string(value);
}

void ToolSelector::Start() {
    if (transform.ChildCount() == 0) return;
    // The button sits on the tool's first child, while this component sits on the tool itself.
    if (auto* button = transform.GetChild(0).gameObject.GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Listener<>::Of(this, &ToolSelector::TaskOnClick));
}

void ToolSelector::TaskOnClick() {
    ButtonAudio::Play("button2Audio");
    if (auto* tools = gameObject.GetComponentInParent<ToolPalette>())
        tools->ActivateSelectedTool(static_cast<int>(transform.GetSiblingIndex()));
}
