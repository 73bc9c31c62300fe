// Text fields typed in the platform's own field (the web page's input): shown over the focused
// field, its typing becomes the field's text, how it ends is the field's Return, Escape or Tab.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "UiTestKit.h"
#include "engine/services/Services.h"
#include "engine/ui/UiTree.h"

using namespace engine;
using namespace uitest;

namespace {

using End = TextEntryEdit::End;

// The platform's field: what the game asked of it, and what the "player" typed into it next.
struct PlatformField {
    std::vector<std::string> calls;
    std::vector<TextEntryRequest> requests;
    TextEntryEdit typed;
    std::vector<std::vector<TextEntryRequest>> offers;
};

class FakeEntry final : public TextEntry {
public:
    explicit FakeEntry(PlatformField& field) : field_(field) {}
    bool IsPresent() const override { return true; }
    void Show(const TextEntryRequest& request) override { Note("show", request); }
    void Update(const TextEntryRequest& request) override { Note("update", request); }
    void Hide() override { field_.calls.push_back("hide"); }
    TextEntryEdit TakeEdit() override { return std::exchange(field_.typed, {}); }
    void Offer(const std::vector<TextEntryRequest>& fields) override { field_.offers.push_back(fields); }

private:
    void Note(const char* call, const TextEntryRequest& request) {
        field_.calls.push_back(call);
        field_.requests.push_back(request);
    }
    PlatformField& field_;
};

class PlatformFieldTest : public ::testing::Test {
protected:
    void SetUp() override { Services::SetEntry(std::make_unique<FakeEntry>(platform)); }
    void TearDown() override { Services::SetEntry(nullptr); }

    void Type(std::string text, End end = End::None) {
        platform.typed = {std::move(text), end};
        ui.Frame();
    }
    void Finish(End end) {
        platform.typed = {std::nullopt, end};
        ui.Frame();
    }

    PlatformField platform;
    UiScene ui;
};

TEST_F(PlatformFieldTest, LiesOverTheFocusedFieldAndItsTypingIsTheFieldsOwn) {
    InputField& user = *AddInputField(ui, "User", {0, 100}).field;
    InputField& password = *AddInputField(ui, "Password", {0, -100}).field;
    user.autofill = TextEntryRequest::Autofill::Username;
    password.contentType = InputField::ContentType::Password;
    password.autofill = TextEntryRequest::Autofill::CurrentPassword;
    password.characterLimit = 5;
    std::vector<std::string> changes, submits;
    user.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    password.onSubmit.AddListener([&](const std::string& t) { submits.push_back(t); });
    user.SetText("Ann");
    changes.clear();
    ui.Frame();

    ASSERT_TRUE(ui.host.Tap("User"));
    ASSERT_EQ(platform.calls, (std::vector<std::string>{"show"}));
    const TextEntryRequest& shown = platform.requests.back();
    EXPECT_EQ(shown.kind, TextEntryRequest::Kind::Text);
    EXPECT_EQ(shown.autofill, TextEntryRequest::Autofill::Username);
    EXPECT_EQ(shown.text, "Ann") << "the field's text shows in the platform's field";
    Rect rect;
    ASSERT_TRUE(UiTree::ScreenRectOf(user.gameObject, {1280, 720}, rect));
    EXPECT_EQ(shown.screenRect, rect);
    EXPECT_FLOAT_EQ(shown.fontPixels, 30 * 720.f / 1080);

    ui.host.TypeText("x");  // keys that reach the game anyway are not typed a second time
    Type("Anna");
    EXPECT_EQ(user.Text(), "Anna");
    EXPECT_EQ(changes, (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(platform.calls.size(), 1u) << "nothing to tell the platform: it holds that text";

    // The game sets the text, or the layout moves the field: the platform's field follows.
    user.SetText("Eva");
    user.transform.localPosition = Vec3(Vec2{0, 150});
    ui.Frame();
    ASSERT_EQ(platform.calls.back(), "update");
    EXPECT_EQ(platform.requests.back().text, "Eva");
    EXPECT_GT(platform.requests.back().screenRect.y, rect.y);

    // Tab there moves on as Tab here does: the password gets the platform's field.
    Finish(End::Tab);
    EXPECT_EQ(ui.events->CurrentSelectedGameObject(), &password.gameObject);
    ASSERT_GE(platform.calls.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(platform.calls.end() - 2, platform.calls.end())),
              (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(platform.requests.back().kind, TextEntryRequest::Kind::Password);
    EXPECT_EQ(platform.requests.back().autofill, TextEntryRequest::Autofill::CurrentPassword);

    // Return there is Return here; the limit holds for the platform's typing too.
    Type("tajné heslo", End::Return);
    EXPECT_EQ(password.Text(), "tajné");
    EXPECT_EQ(submits, (std::vector<std::string>{"tajné"}));
    EXPECT_FALSE(password.IsFocused());
    EXPECT_EQ(platform.calls.back(), "hide");
}

TEST_F(PlatformFieldTest, GoesAwayWhenTheFieldStopsBeingTypedInKeepingWhatWasTyped) {
    InputField& field = *AddInputField(ui, "Answer", {0, 0}).field;
    field.contentType = InputField::ContentType::Digits;
    ui.Frame();

    // The platform's field lost its focus to something else: the edit ends, a tap starts it again.
    ASSERT_TRUE(ui.host.Tap("Answer"));
    Finish(End::Left);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"show", "hide"}));
    ASSERT_TRUE(ui.host.Tap("Answer"));
    EXPECT_EQ(platform.calls.back(), "show");
    EXPECT_EQ(platform.requests.back().kind, TextEntryRequest::Kind::Digits);

    // A tap elsewhere ends the edit with the last typing, digits only.
    platform.typed = {"1a2", End::None};
    ui.host.Click({20, 20});
    EXPECT_EQ(field.Text(), "12");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(platform.calls.back(), "hide");

    // A panel that closes takes the platform's field with it.
    ASSERT_TRUE(ui.host.Tap("Answer"));
    field.gameObject.SetActive(false);
    EXPECT_EQ(platform.calls.back(), "hide");
    Finish(End::Escape);  // nothing of it is the field's any more
    EXPECT_EQ(field.Text(), "12");
}

TEST_F(PlatformFieldTest, TheFieldsATapWouldReachAreOfferedWithoutTheirTexts) {
    InputField& user = *AddInputField(ui, "User", {0, 100}).field;
    InputField& password = *AddInputField(ui, "Password", {0, -100}).field;
    password.contentType = InputField::ContentType::Password;
    user.SetText("Anna");
    password.SetText("tajné");
    ui.Frame();
    ASSERT_EQ(platform.offers.size(), 1u);
    ASSERT_EQ(platform.offers[0].size(), 2u);
    Rect rect;
    ASSERT_TRUE(UiTree::ScreenRectOf(password.gameObject, {1280, 720}, rect));
    const TextEntryRequest& offered = platform.offers[0][0].kind == TextEntryRequest::Kind::Password
                                          ? platform.offers[0][0] : platform.offers[0][1];
    EXPECT_EQ(offered.kind, TextEntryRequest::Kind::Password);
    EXPECT_EQ(offered.screenRect, rect);
    for (const TextEntryRequest& field : platform.offers[0]) EXPECT_EQ(field.text, "");
    ui.Frame();
    EXPECT_EQ(platform.offers.size(), 1u) << "told again only when they change";

    password.interactable = false;
    ui.Frame();
    ASSERT_EQ(platform.offers.size(), 2u);
    EXPECT_EQ(platform.offers[1].size(), 1u);
    ui.AddImage("Dialog", {1920, 1080}, {0, 0}, Color::White());  // over both
    ui.Frame();
    ASSERT_EQ(platform.offers.size(), 3u);
    EXPECT_TRUE(platform.offers[2].empty());
}

TEST(TextInput, DigitFieldsTakeOnlyDigitsFromTheKeyboard) {
    UiScene ui;
    InputField& field = *AddInputField(ui, "Answer", {0, 0}).field;
    field.contentType = InputField::ContentType::Digits;
    field.ActivateInputField();
    ui.host.TypeText("1x2 3");
    EXPECT_EQ(field.Text(), "123");
}

}  // namespace
