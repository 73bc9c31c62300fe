/*
 * Plays pointer and key input against small UI scenes and checks the selection, the values
 * listeners receive and what gets drawn. Input goes in through the scene's host; results come from
 * the controls themselves, from ui.events for the selection and from draw lists filtered by
 * colour. Elements are tapped by name and recognised by tint, so those need to be distinct within
 * a test. Steps build on each other: focus, caret position and selection carry over from one line
 * to the next.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

using namespace engine;
using namespace uitest;

namespace {

// The counter is captured by reference, so it has to outlive the clicks; one counter can serve
// several buttons.
Button& AddButton(UiScene& ui, const std::string& name, Vec2 position, int& clicks) {
    Image& image = ui.AddImage(name, {200, 80}, position, Color::White());
    Button& button = image.gameObject.AddComponent<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

// A game component that reacts to clicks itself.
struct ClickWatcher : Behaviour, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

TEST(ButtonClicks, ReachListenersOnlyWhileInteractableAndWhenReleasedOverTheButton) {
    UiScene ui;
    int clicks = 0;
    Button& button = AddButton(ui, "Play", {0, 0}, clicks);
    // Sits on the same object as the Button, so one tap has to reach both the onClick listeners
    // and this handler.
    auto& watcher = button.gameObject.AddComponent<ClickWatcher>();
    ui.Frame();

    ASSERT_TRUE(ui.host.Tap("Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(watcher.clicks, 1);
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), &button.gameObject);

    // Screen centre, where the button lies: its 200×80 units cover about 133×53 pixels of the
    // 1280×720 screen. The release at {20, 20} is far outside.
    ui.host.PointerDown({640, 360});
    ui.host.Step();
    ui.host.PointerUp({20, 20});
    ui.host.Step();
    EXPECT_EQ(clicks, 1) << "released away from the button";

    button.interactable = false;
    ui.host.Tap("Play");
    EXPECT_EQ(clicks, 1);
    ui.Frame();
    const Color disabled = button.colors.disabledColor;
    EXPECT_EQ(button.targetGraphic->Tint(), disabled);

    // A canvas group above that forbids interaction also disables it.
    button.interactable = true;
    // The button's own flag is true again, so the group alone must stop the click.
    ui.canvasObject->AddComponent<CanvasGroup>().interactable = false;
    ui.host.Tap("Play");
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonClicks, ReturnSubmitsTheSelectedButton) {
    UiScene ui;
    int clicks = 0;
    Button& button = AddButton(ui, "Play", {0, 0}, clicks);
    ui.events->SetSelectedGameObject(&button.gameObject);
    ui.host.KeyPress(Key::Return);
    EXPECT_EQ(clicks, 1);
}

TEST(ToggleValue, FlipsOnClickTellsListenersAndShowsItsCheckmark) {
    UiScene ui;
    Image& box = ui.AddImage("Level1", {60, 60}, {0, 0}, Color::White());
    Image& check = ui.AddImage("Checkmark", {40, 40}, {0, 0}, kGreen, &box.transform);
    // The checkmark lies on the middle of the box, right where a tap on either name lands.
    check.raycastTarget = false;
    Toggle& toggle = box.gameObject.AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    ui.Frame();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(QuadsOf(ui.Frame(), kGreen).size(), 1u);

    ui.host.Tap("Level1");
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(QuadsOf(ui.Frame(), kGreen).empty()) << "checkmark hidden while off";
    ui.host.Tap("Checkmark");  // the checkmark takes no pointer: the toggle under it does
    EXPECT_TRUE(toggle.IsOn());
    // Already on, so this tells nobody, and the next call switches off silently. Heard are the two
    // taps alone: on to off, then off to on.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(TextInput, TypesEditsAndMovesTheCaret) {
    UiScene ui;
    FieldParts f = AddInputField(ui, "User", {0, 0});
    std::vector<std::string> changes, ends;
    int selects = 0;
    f.field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    f.field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    f.field->onSelect.AddListener([&](const std::string&) { ++selects; });
    ui.Frame();
    EXPECT_TRUE(f.placeholder->IsEnabled());

    ui.host.TypeText("ignored");
    EXPECT_EQ(f.field->Text(), "") << "not focused yet";
    ui.host.Tap("User");
    EXPECT_TRUE(f.field->IsFocused());
    EXPECT_EQ(selects, 1);
    ui.host.TypeText("žába");
    EXPECT_EQ(f.field->Text(), "žába");
    EXPECT_EQ(f.text->text, "žába");
    EXPECT_FALSE(f.placeholder->IsEnabled());

    // The caret moves from 4 to 2 in "žába", so X lands between á and b.
    ui.host.KeyPress(Key::Left);
    ui.host.KeyPress(Key::Left);
    ui.host.TypeText("X");
    EXPECT_EQ(f.field->Text(), "žáXba");
    // Removes X, then á, which is two bytes but one step, leaving the caret at 1, after ž.
    ui.host.KeyPress(Key::Backspace);
    ui.host.KeyPress(Key::Backspace);
    EXPECT_EQ(f.field->Text(), "žba");
    ui.host.KeyPress(Key::Home);
    ui.host.KeyPress(Key::Delete);
    EXPECT_EQ(f.field->Text(), "ba");
    ui.host.KeyPress(Key::End);
    ui.host.TypeText("!");
    EXPECT_EQ(f.field->Text(), "ba!");
    EXPECT_EQ(f.field->CaretPosition(), 3u);

    ui.host.KeyPress(Key::Return);
    EXPECT_FALSE(f.field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ba!"}));
    EXPECT_EQ(changes.back(), "ba!");
    EXPECT_EQ(changes.size(), 6u);  // "žába" typed at once, X, two backspaces, delete, "!"

    f.field->SetText("");
    ui.Frame();
    EXPECT_TRUE(f.placeholder->IsEnabled());
}

TEST(TextInput, PasswordsAreMaskedAndTheLimitHolds) {
    UiScene ui;
    FieldParts f = AddInputField(ui, "Password", {0, 0});
    f.field->contentType = InputField::ContentType::Password;
    f.field->characterLimit = 5;
    f.field->ActivateInputField();
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), &f.field->gameObject);
    // The limit counts characters, not bytes: "tajné" is five characters in six bytes. The mask
    // likewise has one asterisk per character.
    ui.host.TypeText("tajné heslo");
    EXPECT_EQ(f.field->Text(), "tajné");
    EXPECT_EQ(f.text->text, "*****");
    ui.host.KeyPress(Key::Backspace);
    EXPECT_EQ(f.text->text, "****");
}

TEST(TextInput, CaretBlinksAtTheCaretPosition) {
    UiScene ui;
    FieldParts f = AddInputField(ui, "User", {0, 0});
    const Color caret{0.1f, 0.2f, 0.3f, 1};
    f.field->caretColor = caret;
    f.field->caretBlinkRate = 1;  // lit 0.5 s, dark 0.5 s
    f.field->ActivateInputField();
    ui.host.TypeText("ab");
    // Reads the frame already drawn, so the check itself does not move the blink on.
    const std::vector<DrawnQuad> lit = QuadsOf(RenderSystem::LastFrameOf(ui.host.world), caret);
    ASSERT_EQ(lit.size(), 1u);
    const TextLayout* layout = f.text->Layout();
    Rect textRect;
    ASSERT_TRUE(UiTree::ScreenRectOf(f.text->gameObject, {1280, 720}, textRect));
    // CaretX is in canvas units and the rectangle in pixels; 720 / 1080 converts, so 30 units
    // would be 20 pixels from the text's left edge.
    EXPECT_NEAR(lit[0].Centre().x, textRect.x + layout->CaretX(2) * 720.f / 1080.f, 1);

    // Past the lit first half second and before the dark one ends.
    ui.host.Advance(0.6);
    EXPECT_TRUE(QuadsOf(RenderSystem::LastFrameOf(ui.host.world), caret).empty());
    ui.host.KeyPress(Key::Left);  // moving the caret lights it again, one character back
    const std::vector<DrawnQuad> moved = QuadsOf(RenderSystem::LastFrameOf(ui.host.world), caret);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_LT(moved[0].Centre().x, lit[0].Centre().x);
}

TEST(Navigation, UpAndDownMoveTheSelectionToTheNearestControl) {
    UiScene ui;
    int clicks = 0;
    Button& top = AddButton(ui, "Top", {0, 200}, clicks);
    // Out of line with the other two, so finding a neighbour must not need a shared column.
    Button& middle = AddButton(ui, "Middle", {150, 0}, clicks);
    FieldParts field = AddInputField(ui, "Bottom", {0, -200});
    ui.events->SetSelectedGameObject(&middle.gameObject);

    ui.host.KeyPress(Key::Up);
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), &top.gameObject);
    ui.host.KeyPress(Key::Up);
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), &top.gameObject) << "nothing above the top";
    EXPECT_EQ(top.FindSelectableOnDown(), &middle);
    ui.host.KeyPress(Key::Down);
    ui.host.KeyPress(Key::Down);
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), &field.field->gameObject);
    EXPECT_TRUE(field.field->IsFocused()) << "a field selected by navigation takes the typing";

    // Explicit neighbours win over the layout.
    middle.navigation.mode = Navigation::Mode::Explicit;
    // The field lies below Middle, so layout alone would not give it as the neighbour above.
    middle.navigation.selectOnUp = field.field;
    EXPECT_EQ(middle.FindSelectableOnUp(), field.field);
}

TEST(Navigation, TheKeyboardReachesEveryControlInReadingOrderButNotWhatADialogCovers) {
    UiScene ui;
    int clicks = 0;
    // A and B share a row and C lies below, so reading order is A, B, C.
    Button& a = AddButton(ui, "A", {-300, 200}, clicks);
    Button& b = AddButton(ui, "B", {300, 200}, clicks);
    Button& c = AddButton(ui, "C", {0, -200}, clicks);
    auto selected = [&] { return ui.events->CurrentSelectedGameObject(); };
    auto shiftTab = [&] {
        InputEvent shift;
        shift.type = InputEvent::Type::KeyDown;
        shift.key = Key::LeftShift;
        // Queued without a step of its own, so shift is down when Tab arrives; the release
        // afterwards keeps later keys unshifted.
        ui.host.Queue(shift);
        ui.host.KeyPress(Key::Tab);
        shift.type = InputEvent::Type::KeyUp;
        ui.host.Queue(shift);
        ui.host.Step();
    };

    ui.host.KeyPress(Key::Tab);  // nothing selected yet: the first key picks the first control
    EXPECT_EQ(selected(), &a.gameObject);
    EXPECT_TRUE(ui.events->SelectedByKeyboard());
    ui.host.KeyPress(Key::Tab);
    EXPECT_EQ(selected(), &b.gameObject);
    ui.host.KeyPress(Key::Tab);
    EXPECT_EQ(selected(), &c.gameObject);
    ui.host.KeyPress(Key::Tab);  // round again
    EXPECT_EQ(selected(), &a.gameObject);
    shiftTab();
    EXPECT_EQ(selected(), &c.gameObject);
    // A and B are equally far from C, so the test does not ask which one Up picks; Right leads on
    // to B.
    ui.host.KeyPress(Key::Up);
    ui.host.KeyPress(Key::Right);
    EXPECT_EQ(selected(), &b.gameObject);
    ui.host.KeyPress(Key::Left);
    EXPECT_EQ(selected(), &a.gameObject);
    ui.host.KeyPress(Key::Space);
    ui.host.KeyPress(Key::Return);
    EXPECT_EQ(clicks, 2);

    // A dialog over the screen: its dimming takes the pointer, so only its own button is in reach.
    ui.AddImage("Dim", {1920, 1080}, {0, 0}, Color{0, 0, 0, 0.5f});
    // Added after the dimming and therefore in front of it, so it stays in reach.
    Button& ok = AddButton(ui, "Ok", {0, 0}, clicks);
    ui.host.KeyPress(Key::Tab);
    EXPECT_EQ(selected(), &ok.gameObject);
    // With one control in reach, Tab comes back round to it, and Up does not stray to A or B
    // above.
    ui.host.KeyPress(Key::Tab);
    ui.host.KeyPress(Key::Up);
    EXPECT_EQ(selected(), &ok.gameObject);
    EXPECT_TRUE(ui.events->Reaches(ok.gameObject));
    EXPECT_FALSE(ui.events->Reaches(a.gameObject));

    ui.host.Click({640 + 150, 360 + 0});  // a press selects too, but is no keyboard selection
    EXPECT_FALSE(ui.events->SelectedByKeyboard());
}

}  // namespace

