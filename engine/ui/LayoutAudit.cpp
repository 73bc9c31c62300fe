/*
 * Audits the live UI by collecting problems as lines of text in one LayoutReport. AuditLayout
 * records the screen's size and density, then FindControls gathers the controls a tap can reach
 * and CheckTexts judges the labels. Both work on screen rectangles from UiTree and cut them to the
 * masks above with ShownPart before testing them against the screen. Later KeepClear calls compare
 * an area with the controls already gathered.
 */
#include "engine/ui/LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

bool OnScreen(const Rect& r, Vec2i screen, float slack) {
    return r.x >= -slack && r.y >= -slack && r.XMax() <= screen.x + slack && r.YMax() <= screen.y + slack;
}

// The part of a rectangle inside the masks above it (a scrolling strip clips what it holds).
Rect ShownPart(const GameObject& object, Rect rect, Vec2i screen) {
    // The walk starts at the parent, so a mask on the object itself does not clip that object's
    // own rectangle.
    for (const Transform* t = object.transform.Parent(); t; t = t->Parent()) {
        if (!t->gameObject.GetComponent<RectMask>()) continue;
        Rect mask;
        if (!UiTree::ScreenRectOf(t->gameObject, screen, mask)) continue;
        rect = rect.Intersect(mask);
    }
    return rect;
}

bool IsInWorld(const Text& text) {
    for (const Transform* t = &text.transform; t; t = t->Parent())
        if (auto* canvas = t->gameObject.GetComponent<Canvas>(); canvas && canvas->renderMode == RenderMode::WorldSpace)
            return true;
    return false;
}

// As a stream prints a float, without pulling the stream library into the web download.
std::string Number(float v) {
    char text[32];
    // %g gives six significant digits and drops trailing zeros, so 44 prints as "44" and 12.5 as
    // "12.5".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Controls a tap can reach: where one lies on the screen, the topmost UI under its centre is its own.
void FindControls(const LayoutRules& rules, LayoutReport& report) {
    const EventSystem* events = EventSystem::Current();
    // Without an event system no control is listed, though the texts are still checked.
    if (!events) return;
    const Rect whole{0, 0, static_cast<float>(report.screen.x), static_cast<float>(report.screen.y)};
    for (Selectable* s : Selectable::AllSelectables()) {
        if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
        Rect rect;
        if (!UiTree::ScreenRectOf(s->gameObject, report.screen, rect)) continue;
        const Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        // A centre off the screen cannot be tested for cover, so such a control goes straight on
        // to the checks below.
        if (whole.Contains(centre)) {
            const auto hits = events->RaycastAll(centre);
            // A hit on a part below the control, such as its label, counts as the control's own.
            if (hits.empty() || !hits.front().gameObject->transform.IsChildOf(s->gameObject.transform)) continue;  // covered
        }
        const std::string& name = s->gameObject.name;
        const Rect shown = ShownPart(s->gameObject, rect, report.screen);
        if (shown.width <= 0 || shown.height <= 0) continue;  // scrolled out of its strip
        if (!OnScreen(shown, report.screen, 0.5f)) report.problems.push_back(name + " leaves the screen " + Describe(shown));
        const float least = rules.leastMillimetres(s->gameObject) * report.pixelsPerMillimetre;
        // The size is taken from the whole rectangle, so a control half scrolled out is not called
        // too small. At 6 pixels per millimetre, 9 mm asks for 54 pixels, and the half pixel of
        // slack lets 53.5 pass.
        if (std::min(rect.width, rect.height) + 0.5f < least)
            report.problems.push_back(name + " is smaller than a finger " + Describe(rect) + " < " + Number(least));
        report.controls.push_back({name, shown});
    }
    const auto& controls = report.controls;
    // Starting j after i compares each pair once and never a control with itself.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (Overlaps(controls[i].rect, controls[j].rect))
                report.problems.push_back(controls[i].name + " " + Describe(controls[i].rect) + " overlaps " +
                                          controls[j].name + " " + Describe(controls[j].rect));
}

// Every shown text of the screen's canvases: its laid-out lines fit its box and the screen.
void CheckTexts(LayoutReport& report) {
    std::vector<Text*> texts;
    WalkScenes(World::Current(), [&](GameObject& object) {
        if (auto* text = object.GetComponent<Text>(); text && text->IsActiveAndEnabled() && !text->text->empty())
            texts.push_back(text);
        return object.ActiveInHierarchy();
    });
    for (Text* text : texts) {
        Rect rect;
        if (IsInWorld(*text) || !UiTree::ScreenRectOf(text->gameObject, report.screen, rect)) continue;
        const TextLayout* layout = text->Layout();
        if (!layout) continue;
        // Box and used size are in the text's own units while rect is in screen pixels; k below
        // converts between them.
        const Vec2 box = text->transform.RectSize();
        const Vec2 used = layout->Size();
        const std::string what = "text \"" + text->text->substr(0, 24) + "\" of " + text->gameObject.name;
        if (used.x > box.x + 1 || used.y > box.y + 1)
            report.problems.push_back(what + " overflows its box " + Number(used.x) + "×" + Number(used.y) + " in " +
                                      Number(box.x) + "×" + Number(box.y));
        // The lines themselves, placed in the box as the alignment puts them.
        const float k = box.x > 0 ? rect.width / box.x : 1;
        const int column = static_cast<int>(text->alignment.Get()) % 3, row = static_cast<int>(text->alignment.Get()) / 3;
        const Rect placed{rect.x + (box.x - used.x) * 0.5f * column * k, rect.y + (box.y - used.y) * 0.5f * (2 - row) * k,
                          used.x * k, used.y * k};
        const Rect lines = ShownPart(text->gameObject, placed, report.screen);  // a scrolling area clips it
        if (lines.width <= 0 || lines.height <= 0) continue;
        if (!OnScreen(lines, report.screen, 1)) report.problems.push_back(what + " is cut by the screen's edge " + Describe(lines));
    }
}

}  // namespace

bool Overlaps(const Rect& a, const Rect& b, float margin) {
    // Both axes must pass, and the comparisons are strict. With a margin of 1, a rectangle ending
    // at 100 does not overlap one starting at 99, but does overlap one starting at 98.
    return a.x + margin < b.XMax() && b.x + margin < a.XMax() && a.y + margin < b.YMax() && b.y + margin < a.YMax();
}

std::string Describe(const Rect& r) {
    return "[" + Number(r.x) + "," + Number(r.y) + " " + Number(r.width) + "×" + Number(r.height) + "]";
}

// Reads the gathered controls, so on a report not yet filled by AuditLayout it finds nothing.
void LayoutReport::KeepClear(const std::string& what, const Rect& area) {
    for (const Control& c : controls)
        if (Overlaps(c.rect, area)) problems.push_back(c.name + " " + Describe(c.rect) + " covers " + what + " " + Describe(area));
}

void LayoutReport::KeepOnScreen(const std::string& what, const Rect& area) {
    if (!OnScreen(area, screen, 1)) problems.push_back(what + " leaves the screen " + Describe(area));
}

LayoutReport AuditLayout(const LayoutRules& rules) {
    const World& world = World::Current();
    LayoutReport report;
    // Size and density must be set before the two passes, which read them from the report.
    report.screen = world.ScreenSize();
    report.pixelsPerMillimetre = world.ScreenPixelsPerMillimetre();
    FindControls(rules, report);
    CheckTexts(report);
    return report;
}

}  // namespace engine
