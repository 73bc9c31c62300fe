#include "scenes/Dialog.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/EscapeKey.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 AnswerSize{360, 190};
constexpr float MarkShift = 40;  // the word moves right to make room for its mark
constexpr float PortraitWidth = 560;  // fits the narrowest phone held upright

struct Bar {
    Vec2 from, to;
};

// A tick or a cross beside the word, drawn from two thick bars, so the answer reads without words.
void AddMark(engine::Button& button, bool yes, engine::Color color) {
    GameObject& mark = SceneKit::UiObject(yes ? "Tick" : "Cross", &button.transform, {100, 100},
                                          {-AnswerSize.x / 2 + 80, 6});
    const Bar tick[] = {{{-38, 2}, {-10, -28}}, {{-16, -28}, {40, 34}}};
    const Bar cross[] = {{{-32, -32}, {32, 32}}, {{-32, 32}, {32, -32}}};
    for (const Bar& bar : yes ? tick : cross) {
        const Vec2 along{bar.to.x - bar.from.x, bar.to.y - bar.from.y};
        GameObject& stroke = SceneKit::UiObject("Stroke", &mark.transform,
                                                {std::hypot(along.x, along.y) + 18, 20},
                                                {(bar.from.x + bar.to.x) / 2, (bar.from.y + bar.to.y) / 2});
        stroke.transform.localRotation = std::atan2(along.y, along.x) * 180 / 3.14159265f;
        SceneKit::AddImage(stroke, nullptr, color).raycastTarget = false;
    }
    if (button.transform.ChildCount() > 0) button.transform.GetChild(0).localPosition.Edit().x += MarkShift;
}

}  // namespace

Dialog BuildDialog(const std::string& name, engine::Transform* canvas, const std::string& title,
                   const std::string& message, bool withChoice, bool destructive) {
    Dialog dialog;
    GameObject& root = SceneKit::FullRect(name, canvas);
    SceneKit::AddImage(root, nullptr, {SceneKit::Ink.r, SceneKit::Ink.g, SceneKit::Ink.b, 0.55f});  // takes the clicks
    // Side by side answers below the message; on a screen taller than wide a narrower panel with
    // the answers one above the other.
    GameObject& panel = SceneKit::Panel("Panel", &root.transform, {1000, withChoice ? 620.f : 460.f}, {0, withChoice ? 0.f : 20.f});
    SceneKit::PortraitPlacement(panel, {0, 0}, {PortraitWidth, withChoice ? 1000.f : 600.f});
    GameObject& header = SceneKit::Header("Title", &panel.transform, title, {640, 130}, {0, withChoice ? 310.f : 230.f});
    SceneKit::PortraitPlacement(header, {0, withChoice ? 500.f : 300.f}, {PortraitWidth - 60, 130});
    GameObject& text = SceneKit::Label("Message", &panel.transform, message, 46, {860, 220}, {0, withChoice ? 80.f : 0.f});
    SceneKit::PortraitPlacement(text, {0, withChoice ? 250.f : 0.f}, {PortraitWidth - 80, 360});
    if (withChoice) {
        dialog.confirm = &SceneKit::TextButton("YesButton", &panel.transform, SceneKit::TextById("yes"), AnswerSize,
                                               {-210, -170}, !destructive);
        dialog.cancel = &SceneKit::TextButton("NoButton", &panel.transform, SceneKit::TextById("no"), AnswerSize,
                                              {210, -170}, destructive);
        SceneKit::PortraitPlacement(dialog.confirm->gameObject, {0, -110}, AnswerSize);
        SceneKit::PortraitPlacement(dialog.cancel->gameObject, {0, -340}, AnswerSize);
        AddMark(*dialog.confirm, true, SceneKit::Ink);
        AddMark(*dialog.cancel, false, SceneKit::Ink);
        dialog.cancel->gameObject.AddComponent<EscapeTarget>();  // Escape answers no
    }
    dialog.root = &root;
    dialog.panel = &panel;
    return dialog;
}
