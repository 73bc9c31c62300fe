#pragma once
// A small UI scene on the headless host and readers of the frame's draw list.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"

namespace uitest {

using namespace engine;

/// One drawn quad: its pixel bounds (y down), colour (as drawn: a byte per channel), texture and clip.
struct DrawnQuad {
    float left, top, right, bottom;
    Rgba8 color;
    const Texture* texture;
    std::optional<ClipRect> clip;
    Vec2 Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

inline std::vector<DrawnQuad> Quads(const DrawList& list) {
    std::vector<DrawnQuad> quads;
    for (const DrawCommand& c : list.Commands()) {
        if (c.kind != DrawCommand::Kind::Geometry) continue;
        for (uint32_t quad = 0; quad < c.quadCount; ++quad) {
            const Vertex* corners = c.Vertices() + quad * 4;
            DrawnQuad q{1e9f, 1e9f, -1e9f, -1e9f, corners[0].color, c.texture, c.clip};
            for (int k = 0; k < 4; ++k) {
                const Vec2 p = corners[k].position;
                q.left = std::min(q.left, p.x);
                q.right = std::max(q.right, p.x);
                q.top = std::min(q.top, p.y);
                q.bottom = std::max(q.bottom, p.y);
            }
            quads.push_back(q);
        }
    }
    return quads;
}

/// The quads drawn in this colour (to the byte), in drawing order.
inline std::vector<DrawnQuad> QuadsOf(const DrawList& list, Color color) {
    std::vector<DrawnQuad> found;
    for (const DrawnQuad& q : Quads(list))
        if (q.color == Rgba8(color)) found.push_back(q);
    return found;
}

/// A screen-space canvas scaled from 1920×1080 with pointer rays and an event system.
struct UiScene {
    explicit UiScene(Vec2i screen = {1280, 720}) : host(screen) {
        Resources::SetRoot(PD_ASSETS_DIR);
        canvasObject = &GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    /// An image of a size at a position relative to the centre of its parent.
    Image& AddImage(const std::string& name, Vec2 size, Vec2 position, Color color, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent ? parent : &canvasObject->transform);
        Image& image = o.AddComponent<Image>();
        o.transform.sizeDelta = size;
        o.transform.localPosition = Vec3(position);
        image.color = color;
        return image;
    }

    const DrawList& Frame() {
        host.Step();
        return RenderSystem::LastFrameOf(host.world);
    }

    TestHost host;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

/// A text field as a game builds one: a frame with its text and placeholder labels.
struct FieldParts {
    InputField* field;
    Text* text;
    Text* placeholder;
};

inline FieldParts AddInputField(UiScene& ui, const std::string& name, Vec2 position) {
    Image& frame = ui.AddImage(name, {400, 60}, position, Color::White());
    InputField& field = frame.gameObject.AddComponent<InputField>();
    GameObject& textObject = GameObject::Create("Text", &frame.transform);
    Text& text = textObject.AddComponent<Text>();
    textObject.transform.anchorMin = {0, 0};
    textObject.transform.anchorMax = {1, 1};
    textObject.transform.sizeDelta = {-20, 0};
    text.fontSize = 30;
    text.color = Color::Black();
    GameObject& placeholderObject = GameObject::Create("Placeholder", &frame.transform);
    Text& placeholder = placeholderObject.AddComponent<Text>();
    placeholder.text = "Jméno";
    placeholderObject.transform.anchorMin = {0, 0};
    placeholderObject.transform.anchorMax = {1, 1};
    field.textComponent = &text;
    field.placeholder = &placeholder;
    return {&field, &text, &placeholder};
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// Cells of 100 ("Cell0"…) flowing in two columns, 10 apart, in a scroll area ("Area") 230 × 200
/// in the middle of the screen; one canvas unit a pixel. Six of them overflow by 120.
struct ScrollingCells {
    FlowGroup* flow = nullptr;
    ScrollArea* scroll = nullptr;

    ScrollingCells(UiScene& ui, int cells) {
        ui.canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        GameObject& area = GameObject::Create("Area", &ui.canvasObject->transform);
        area.transform.isRect = true;
        area.transform.sizeDelta = {230, 200};
        scroll = &area.AddComponent<ScrollArea>();
        GameObject& content = GameObject::Create("Content", &area.transform);
        content.transform.isRect = true;
        content.transform.anchorMin = {0, 0};
        content.transform.anchorMax = {1, 1};
        content.transform.sizeDelta = {0, 0};
        flow = &content.AddComponent<FlowGroup>();
        flow->cellSize = {100, 100};
        flow->spacing = flow->minSpacing = {10, 10};
        flow->minScale = 0.9f;
        for (int i = 0; i < cells; ++i) ui.AddImage("Cell" + std::to_string(i), {100, 100}, {}, kRed, &content.transform);
    }
};

}  // namespace uitest
