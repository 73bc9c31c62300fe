/*
 * Audits the current screen against minimum sizes for controls and, on request, checks the board
 * and the tutorial caption as well, then turns the findings into JSON. Run starts from the
 * engine's audit, and the board steps work on that same layout report, so one list holds the
 * problems. AnswerHostPage joins the two halves: the page's message text picks the kind of check,
 * and the JSON goes back through a page call.
 */
#include "game/flow/ScreenCheck.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/services/Json.h"
#include "engine/services/Services.h"
#include "engine/ui/UiTree.h"
#include "game/board/ImageGridGenerator.h"

namespace ScreenCheck {

namespace {

constexpr float kFingertipMillimetres = 9;
constexpr float kMainAnswerMillimetres = 20;

bool IsMainAnswer(const std::string& name) {
    for (const char* prefix : {"NewGameButton", "ContinueButton", "YesButton", "NoButton", "SuspectButton_"})
        if (name.starts_with(prefix)) return true;
    // "Level" has 5 characters and "Button" 6, so a size above 11 demands something between them:
    // "Level3Button" (12) passes, "LevelButton" (11) does not.
    return name.starts_with("Level") && name.size() > 11 && name.ends_with("Button");
}

// The board's squares on the screen through the main camera.
std::optional<engine::Rect> BoardOnScreen() {
    engine::GameObject* object = engine::GameObject::Find(ImageGridGenerator::ObjectName);
    auto* board = object ? object->GetComponent<ImageGridGenerator>() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    // Without a positive image width there is no board to measure; the empty result lets Run
    // report that instead of checking a meaningless rectangle.
    if (!board || board->imageWidth <= 0 || !camera) return std::nullopt;
    return board->OnScreen(*camera);
}

engine::Json::Value RectJson(const engine::Rect& r) { return engine::Json::Value::array({r.x, r.y, r.width, r.height}); }

}  // namespace

Report Run(bool boardFramedWhole) {
    engine::LayoutRules rules;
    // The size hangs on the control's name, so renaming a main answer quietly lowers its minimum
    // from 20 mm to 9.
    rules.leastMillimetres = [](const engine::GameObject& control) {
        return IsMainAnswer(control.name) ? kMainAnswerMillimetres : kFingertipMillimetres;
    };
    Report report;
    report.layout = engine::AuditLayout(rules);
    if (!boardFramedWhole) return report;
    engine::LayoutReport& layout = report.layout;
    report.board = BoardOnScreen();
    if (!report.board) {
        // A missing board counts as a problem, so that a caller who asked for the check does not
        // take an empty list for a pass.
        layout.problems.push_back("no board to check");
        return report;
    }
    const engine::Rect& board = *report.board;
    layout.KeepOnScreen("the board framed whole", board);
    layout.KeepClear("the board", board);
    engine::Rect caption;
    // The caption is recorded only when the tutorial is found and its rectangle can be worked out;
    // otherwise report.caption stays empty and ToJson leaves the key out.
    if (engine::GameObject* tutorial = engine::GameObject::Find("InLevelTutorial");
        tutorial && engine::UiTree::ScreenRectOf(*tutorial, layout.screen, caption)) {
        report.caption = caption;
        if (engine::Overlaps(caption, board))
            layout.problems.push_back("the tutorial caption " + engine::Describe(caption) + " covers the board " +
                                      engine::Describe(board));
    }
    return report;
}

std::string ToJson(const Report& report) {
    const engine::LayoutReport& layout = report.layout;
    engine::Json::Value controls = engine::Json::Value::array();
    for (const auto& control : layout.controls) controls.push_back({{"name", control.name}, {"rect", RectJson(control.rect)}});
    engine::Json::Value json = {{"screen", {layout.screen.x, layout.screen.y}},
                                {"pixelsPerMillimetre", layout.pixelsPerMillimetre},
                                {"controls", std::move(controls)},
                                {"problems", layout.problems}};
    if (report.board) json["board"] = RectJson(*report.board);
    if (report.caption) json["caption"] = RectJson(*report.caption);
    return engine::Json::Dump(json);
}

void AnswerHostPage() {
    engine::HostPage& page = engine::Services::Page();
    if (!page.IsPresent()) return;
    page.SetHandler("CheckLayout", [](const std::string& text) {
        engine::Services::Page().Call("layoutReport", ToJson(Run(text == "board")));
    });
}

}  // namespace ScreenCheck
