// Every screen and dialog of the real game, headless, at every screen shape a child's device has:
// what a child taps is on screen, apart from other controls and a finger's size; no text leaves its
// box; the board framed whole keeps clear of the painting controls and the tutorial caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/ScenarioRunner.h"
#include "engine/log/Log.h"
#include "engine/render/SceneWalk.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/board/ImageGridGenerator.h"
#include "game/progress/GameData.h"
#include "options/Options.h"
#include "options/User.h"
#include "scenes/BuildList.h"
#include "support/TempFolder.h"

namespace {

struct Shape {
    int width, height;
    float deviceScale;
};

// Monitors (16:9), tablets (4:3, one at double density, 16:10), a wide phone, portrait screens, an
// odd square; windows of the desktop program, so at the density the platform reports.
const Shape kShapes[] = {{1920, 1080, 1}, {1280, 720, 1}, {1024, 768, 1}, {2048, 1536, 2}, {1280, 800, 1},
                         {2340, 1080, 1}, {1080, 1920, 1}, {390, 844, 1}, {800, 600, 1}, {1000, 1000, 1}};

// The main answers of the game: bigger than the rest.
bool IsMainAnswer(const std::string& name) {
    for (const char* prefix : {"NewGameButton", "ContinueButton", "YesButton", "NoButton", "SuspectButton_"})
        if (name.rfind(prefix, 0) == 0) return true;
    return name.rfind("Level", 0) == 0 && name.size() > 11 && name.ends_with("Button");
}

// A logical pixel is 1/160 inch; the device scale counts screen pixels per logical pixel.
float PixelsPerMillimetre(float deviceScale) { return 160 / 25.4f * deviceScale; }

bool Overlap(const engine::Rect& a, const engine::Rect& b, float margin = 1) {
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height &&
           b.y + margin < a.y + a.height;
}

bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform; t; t = t->Parent())
        if (&t->gameObject == &ancestor) return true;
    return false;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << "," << r.y << " " << r.width << "×" << r.height << "]";
    return out.str();
}

class LayoutChecker {
public:
    LayoutChecker(engine::TestHost& host, Shape shape) : host_(host), shape_(shape) {}

    void Check(const std::string& screen) {
        const engine::Vec2i size{shape_.width, shape_.height};
        const engine::Rect whole{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        auto fail = [&](const std::string& what) {
            std::ostringstream out;
            out << shape_.width << "×" << shape_.height << " " << screen << ": " << what;
            problems.push_back(out.str());
        };
        // Controls a tap can reach: the topmost UI under their centre is theirs.
        struct Control {
            std::string name;
            engine::Rect rect;
        };
        std::vector<Control> controls;
        engine::EventSystem* events = engine::EventSystem::Current();
        for (engine::Selectable* s : engine::Selectable::AllSelectables()) {
            if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
            engine::Rect rect;
            if (!engine::UiTree::ScreenRectOf(s->gameObject, size, rect)) continue;
            const engine::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
            if (!events) continue;
            const auto hits = events->RaycastAll(centre);
            const bool inside = whole.Contains(centre);
            if (inside && (hits.empty() || !IsUnder(*hits.front().gameObject, s->gameObject))) continue;  // covered
            const std::string& name = s->gameObject.name;
            const engine::Rect shown = ShownPart(s->gameObject, rect, size);  // a scrolling strip clips it
            if (shown.width <= 0 || shown.height <= 0) continue;
            if (shown.x < -0.5f || shown.y < -0.5f || shown.x + shown.width > size.x + 0.5f ||
                shown.y + shown.height > size.y + 0.5f)
                fail(name + " leaves the screen " + Describe(shown));
            const float least = (IsMainAnswer(name) ? 20 : 9) * PixelsPerMillimetre(shape_.deviceScale);
            if (std::min(rect.width, rect.height) + 0.5f < least)
                fail(name + " is smaller than a finger " + Describe(rect) + " < " + std::to_string(least));
            controls.push_back({name, shown});
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (Overlap(controls[i].rect, controls[j].rect))
                    fail(controls[i].name + " " + Describe(controls[i].rect) + " overlaps " + controls[j].name + " " +
                         Describe(controls[j].rect));
        CheckTexts(size, fail);
        if (auto board = BoardRect()) {
            if (!Overlap(*board, whole) || board->x < -1 || board->y < -1 || board->x + board->width > size.x + 1 ||
                board->y + board->height > size.y + 1)
                fail("the board framed whole leaves the screen " + Describe(*board));
            for (const Control& c : controls)
                if (Overlap(c.rect, *board)) fail(c.name + " " + Describe(c.rect) + " covers the board " + Describe(*board));
            if (engine::GameObject* caption = engine::GameObject::Find("InLevelTutorial")) {
                engine::Rect rect;
                if (engine::UiTree::ScreenRectOf(*caption, size, rect) && Overlap(rect, *board))
                    fail("the tutorial caption " + Describe(rect) + " covers the board " + Describe(*board));
            }
        }
    }

    std::vector<std::string> problems;

private:
    // The part of a rectangle inside the masks above it.
    static engine::Rect ShownPart(const engine::GameObject& object, engine::Rect rect, engine::Vec2i size) {
        for (const engine::Transform* t = object.transform.Parent(); t; t = t->Parent()) {
            if (!t->gameObject.GetComponent<engine::RectMask>()) continue;
            engine::Rect mask;
            if (!engine::UiTree::ScreenRectOf(t->gameObject, size, mask)) continue;
            const float left = std::max(rect.x, mask.x), bottom = std::max(rect.y, mask.y);
            const float right = std::min(rect.x + rect.width, mask.x + mask.width);
            const float top = std::min(rect.y + rect.height, mask.y + mask.height);
            rect = {left, bottom, right - left, top - bottom};
        }
        return rect;
    }

    template <typename Fail>
    void CheckTexts(engine::Vec2i size, Fail& fail) {
        std::vector<engine::Text*> texts;
        engine::WalkScenes(host_.world, [&](engine::GameObject& object) {
            if (auto* text = object.GetComponent<engine::Text>(); text && text->IsActiveAndEnabled() && !text->text.empty())
                texts.push_back(text);
            return object.ActiveInHierarchy();
        });
        for (engine::Text* text : texts) {
            engine::Rect rect;
            if (!engine::UiTree::ScreenRectOf(text->gameObject, size, rect) || IsOnBoard(*text)) continue;
            const engine::TextLayout* layout = text->Layout();
            if (!layout) continue;
            const engine::Vec2 box = text->transform.RectSize();
            const engine::Vec2 used = layout->Size();
            const std::string what = "text \"" + text->text.substr(0, 24) + "\" of " + text->gameObject.name;
            if (used.x > box.x + 1 || used.y > box.y + 1)
                fail(what + " overflows its box " + std::to_string(used.x) + "×" + std::to_string(used.y) + " in " +
                     std::to_string(box.x) + "×" + std::to_string(box.y));
            // The lines themselves, placed in the box as the alignment puts them.
            const float k = box.x > 0 ? rect.width / box.x : 1;
            const int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
            const engine::Rect placed{rect.x + (box.x - used.x) * 0.5f * column * k,
                                     rect.y + (box.y - used.y) * 0.5f * (2 - row) * k, used.x * k, used.y * k};
            const engine::Rect lines = ShownPart(text->gameObject, placed, size);  // a scrolling area clips it
            if (lines.width <= 0 || lines.height <= 0) continue;
            if (lines.x < -1 || lines.y < -1 || lines.x + lines.width > size.x + 1 || lines.y + lines.height > size.y + 1)
                fail(what + " is cut by the screen's edge " + Describe(lines));
        }
    }

    static bool IsOnBoard(const engine::Text& text) {
        for (const engine::Transform* t = &text.transform; t; t = t->Parent())
            if (auto* canvas = t->gameObject.GetComponent<engine::Canvas>(); canvas && canvas->renderMode == engine::RenderMode::WorldSpace)
                return true;
        return false;
    }

    // The board's squares on the screen, while the camera frames it whole.
    std::optional<engine::Rect> BoardRect() const {
        engine::GameObject* object = engine::GameObject::Find(ImageGridGenerator::ObjectName);
        auto* board = object ? object->GetComponent<ImageGridGenerator>() : nullptr;
        if (!board || board->imageWidth <= 0 || !framedWhole) return std::nullopt;
        const float d = board->distanceBetweenCells;
        const engine::Vec2 low = host_.WorldToScreen({-d / 2, -d / 2, 0});
        const engine::Vec2 high = host_.WorldToScreen({d * (board->imageWidth - 0.5f), d * (board->imageHeight - 0.5f), 0});
        return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }

public:
    bool framedWhole = false;

private:
    engine::TestHost& host_;
    Shape shape_;
};

// The whole game from the jingle to the bonus levels, with a check on each screen on the way.
const char* kTour = R"(
check jingle
wait 0.5
click-centre
wait-scene "1 Home" 3
wait 0.6
check home-first-time
tap NewGameButton1
wait-scene "2 Intro" 3
wait 1
check intro
click-centre
wait 0.5
click-centre
wait 0.5
click-centre
wait-scene "2 LevelSelect" 3
wait 0.6
check level-select
tap Level0Button
wait-scene "3 Coloring" 3
wait 3.6
expect-active InLevelTutorial
board-framed
check board-with-tutorial
board-moving
tap BackButton
wait 0.5
expect-active InLevelProgressDialog
check leave-dialog
tap NoButton
wait 0.3
key T
key O
key G
key R
key U
wait-active TestPanel 1
tap EndLevelButton
key T
wait 2.2
check reveal
wait 4
expect-active SuccessPanel
check success-card
wait 1
click-centre
wait-scene "2 LevelSelect" 5
wait 0.6
tap HomeButton
wait-scene "1 Home" 5
wait 0.6
check home-with-saved-game
tap NewGameButton2
wait 0.5
expect-active ProgressDialog
check reset-dialog
tap NoButton
wait 0.3
tap OptionsOpener
wait 0.3
expect-active OptionsMenu
check options-menu
tap MenuUserButton
wait 0.3
expect-active OptionsGate
check options-parental-gate
options-account
wait 0.3
expect-active OptionsUser
check options-sign-in-form
signed-in
check options-signed-in
tap OptionsOpener
wait 0.3
tap MenuSoundButton
wait 0.3
expect-active OptionsSound
check options-sound
tap OptionsOpener
wait 0.3
tap OptionsOpener
wait 0.3
finish-regular-levels
tap ContinueButton
wait-scene "4 OffenderSelect" 3
wait 3
check line-up
tap SuspectButton_zajic
wait-active FailureDialog 1
wait 0.5
check line-up-wrong
wait 12
tap SuspectButton_liska
wait-active SuccessDialog 2
wait 0.5
check line-up-right
wait-scene "5 LevelSelectWithBonuses" 20
wait 0.6
check bonus-intro
wait 15
check bonus-level-select
)";

TEST(Layout, EveryScreenFitsEveryShape) {
    std::vector<std::string> problems;
    for (const Shape& shape : kShapes) {
        engine::Log::SetConsoleEnabled(false);
        GameData::ResetForTests();
        TempFolder folder;
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        engine::Resources::SetRoot(PD_ASSETS_DIR);
        {
            engine::TestHost host({shape.width, shape.height});
            host.backend.SetPixelsPerMillimetre(PixelsPerMillimetre(shape.deviceScale));
            RegisterGameScenes(host.world);
            host.world.Loader().LoadScene(0);
            LayoutChecker checker(host, shape);
            engine::ScenarioRunner runner(host);
            runner.AddCommand("check", [&](const std::vector<std::string>& a) {
                host.Step();  // laid out for this frame
                checker.Check(a.empty() ? "?" : a[0]);
                return std::string();
            });
            runner.AddCommand("click-centre", [&](const std::vector<std::string>&) {
                host.Click({shape.width / 2.f, shape.height / 2.f});
                return std::string();
            });
            runner.AddCommand("board-framed", [&](const std::vector<std::string>&) {
                checker.framedWhole = true;
                return std::string();
            });
            runner.AddCommand("board-moving", [&](const std::vector<std::string>&) {
                checker.framedWhole = false;
                return std::string();
            });
            runner.AddCommand("signed-in", [&](const std::vector<std::string>&) {
                engine::GameObject* panel = engine::GameObject::Find("OptionsUser");
                auto* user = panel ? panel->GetComponent<Orvane::Options::User>() : nullptr;
                if (!user) return std::string("no sign-in panel");
                user->UserSignedIn(true);
                if (user->textUser) user->textUser->text = "detektiv.zumi";
                host.Step();
                return std::string();
            });
            runner.AddCommand("options-account", [&](const std::vector<std::string>&) {
                auto* options = Orvane::Options::Options::Instance();
                if (!options) return std::string("no options overlay");
                options->ChangeState(Orvane::Options::MenuState::User);  // as a parent past the gate
                return std::string();
            });
            runner.AddCommand("finish-regular-levels", [&](const std::vector<std::string>&) {
                for (size_t i = 0; i + 2 < GameData::savedData->levelsAreFinished.size(); ++i)
                    GameData::savedData->levelsAreFinished[i] = true;
                return std::string();
            });
            const bool ran = runner.RunText(kTour, "layout tour");
            EXPECT_TRUE(ran) << shape.width << "×" << shape.height << ": " << runner.Failure();
            problems.insert(problems.end(), checker.problems.begin(), checker.problems.end());
        }
        engine::Services::Reset();
        GameData::ResetForTests();
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

}  // namespace
