/*
 * Builds the options overlay: one canvas holding a dimming background, the menu, the parental
 * gate, the sign-in panel, the sound panel and the button that opens it all. Each Build function
 * creates a panel, adds the component that runs it, gives that component its controls and texts,
 * and connects the control events to its methods. The order of the calls in BuildOptionsOverlay is
 * the drawing order, so it is part of the behaviour. Field, SwitchRow and Chain are the shared
 * pieces for text fields, switches and moving between controls.
 */
#include "scenes/OptionsOverlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/board/ShapeModeSwitch.h"
#include "options/Menu.h"
#include "options/Opener.h"
#include "options/ParentalGate.h"
#include "options/Options.h"
#include "options/Sound.h"
#include "options/User.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Vec2;
using SceneKit::TextById;

namespace {

// Above the screens and the test panel, below the transition cover.
constexpr int SortingOrder = 950;
// Fits a portrait panel of 600 with 20 to spare on each side; a wider field needs a wider
// PortraitPanelWidth.
constexpr Vec2 FieldSize{560, 96};
constexpr Vec2 WideButton{440, 128};
constexpr float PortraitPanelWidth = 600;
// Dark red: reads on the cream panel (contrast above 4.5:1).
constexpr engine::Color ProblemInk{0.62f, 0.11f, 0.11f, 1};

// A single pixel is enough, since the image is stretched over the whole screen. Its alpha of 150
// out of 255 lets about 41 percent of the screen below show through.
std::shared_ptr<engine::Sprite> Dimming() {
    const std::vector<uint8_t> plum{0x4A, 0x3B, 0x52, 150};
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(1, 1, plum, "options_dimming"));
}

std::shared_ptr<Orvane::Options::OptionsConfig> Config() {
    auto config = std::make_shared<Orvane::Options::OptionsConfig>();
    config->openerColor = {engine::Color::White()};
    config->openerOpenLarge = SceneKit::UiSprite("icon_options");
    config->openerCloseLarge = SceneKit::UiSprite("icon_close");
    config->openerBackLarge = SceneKit::UiSprite("icon_back");
    return config;
}

/// Where a panel of the given size stands: the middle of the screen, smaller on a narrow one.
engine::Transform* Fitted(const std::string& name, engine::Transform* root, Vec2 size) {
    // The frame is 40 larger than the panel each way, so 20 stay free around it even when it
    // shrinks to fit. The 620 × 540 menu gets a frame of 660 × 580. The panel must be a child of
    // the returned frame, or it would not shrink with it.
    GameObject& area = SceneKit::FullRect(name + "Area", root);
    return &SceneKit::FitInto(name + "Frame", area, size + Vec2{40, 40}).transform;
}

/// A panel with text fields: narrower on a screen taller than wide, so the fields stay a finger
/// high on a phone.
engine::Transform* NarrowInPortrait(const std::string& name, engine::Transform* root, Vec2 size) {
    engine::Transform* frame = Fitted(name, root, size);
    // Only the frame is narrowed here; the caller has to give its panel the portrait width as
    // well. For the 760 wide sign-in panel the frame goes from 800 to 620, so where width is the
    // limit everything in it is drawn about 1.29 times as large.
    SceneKit::PortraitPlacement(frame->gameObject, {}, {PortraitPanelWidth + 20, size.y + 40});
    return frame;
}

void BuildOpener(engine::Transform* root) {
    GameObject& object = SceneKit::UiObject("OptionsOpener", root, {176, 184}, {-130, -124}, {1, 1});
    SceneKit::AddImage(object, SceneKit::UiSprite("round_button_normal"));
    auto& button = object.AddComponent<engine::Button>();
    GameObject& icon = SceneKit::UiObject("Icon", &object.transform, {140, 140}, {0, 4});
    auto& glyph = SceneKit::AddImage(icon, nullptr);
    // Lets clicks on the icon through to the round button below it.
    glyph.raycastTarget = false;
    auto& opener = object.AddComponent<Orvane::Options::Opener>();
    opener.svgImage = &glyph;
    // The captured name is a reference to the component, not a local object, so it stays valid
    // after this function returns. Button and opener sit on the same object. The other listeners
    // in the overlay capture their components in the same way.
    button.onClick.AddListener([&opener] { opener.Opener_Handler(); });
}

// Links the controls into one column for up and down. With nick, password and login, down leads
// from nick to password to login and up leads back; the ends are not joined. Explicit mode
// confines movement to these links, so a control added to a panel must be added to its chain too.
// The pointers are used unchecked and must not be null.
void Chain(std::initializer_list<engine::Selectable*> order) {
    engine::Selectable* previous = nullptr;
    for (engine::Selectable* control : order) {
        control->navigation.mode = engine::Navigation::Mode::Explicit;
        if (previous) {
            previous->navigation.selectOnDown = control;
            control->navigation.selectOnUp = previous;
        }
        previous = control;
    }
}

void BuildMenu(engine::Transform* root) {
    GameObject& panel = SceneKit::Panel("OptionsMenu", Fitted("OptionsMenu", root, {620, 540}), {620, 540});
    auto& menu = panel.AddComponent<Orvane::Options::Menu>();
    SceneKit::Header("Title", &panel.transform, TextById("optionsTitle"), {480, 120}, {0, 250});
    auto& user = SceneKit::TextButton("MenuUserButton", &panel.transform, TextById("optionsUser"), WideButton, {0, 40});
    auto& sound = SceneKit::TextButton("MenuSoundButton", &panel.transform, TextById("optionsSound"), WideButton,
                                       {0, -130}, false);
    Chain({&user, &sound});
    // "user" and "sound" are keys for Menu_Handler, not visible words, and must stay as they are
    // when the button texts change.
    user.onClick.AddListener([&menu] { menu.Menu_Handler("user"); });
    sound.onClick.AddListener([&menu] { menu.Menu_Handler("sound"); });
}

// Builds a field with its typed text and its hint in the same rectangle, 24 in from each side, and
// hands both to the InputField. No listener is attached, and the limit of 64 is only a starting
// value: the caller adds its events and may tighten limit and content type afterwards.
engine::InputField& Field(const std::string& name, engine::Transform* parent, const std::string& hint, Vec2 position,
                          bool password) {
    GameObject& object = SceneKit::UiObject(name, parent, FieldSize, position);
    SceneKit::AddImage(object, SceneKit::UiSprite("palette_swatch"), engine::Color::White());
    auto& field = object.AddComponent<engine::InputField>();
    GameObject& text = SceneKit::UiObject("Text", &object.transform, FieldSize - Vec2{48, 0});
    auto& typed = SceneKit::AddText(text, "", 40, SceneKit::Ink, false);
    typed.alignment = engine::TextAnchor::MiddleLeft;
    GameObject& placeholder = SceneKit::UiObject("Placeholder", &object.transform, FieldSize - Vec2{48, 0});
    auto& shown = SceneKit::AddText(placeholder, hint, 40, {0.6f, 0.55f, 0.62f, 1}, false);
    shown.alignment = engine::TextAnchor::MiddleLeft;
    field.textComponent = &typed;
    field.placeholder = &shown;
    field.characterLimit = 64;
    if (password) field.contentType = engine::InputField::ContentType::Password;
    return field;
}

void BuildUser(engine::Transform* root) {
    GameObject& panel = SceneKit::Panel("OptionsUser", NarrowInPortrait("OptionsUser", root, {760, 700}), {760, 700});
    // The frame's portrait width alone would leave a panel of 760 in a frame of 620, so the panel
    // is narrowed along with it.
    SceneKit::PortraitPlacement(panel, {}, {PortraitPanelWidth, 700});
    auto& user = panel.AddComponent<Orvane::Options::User>();
    SceneKit::Header("Title", &panel.transform, TextById("signInTitle"), {480, 120}, {0, 330});

    // The form and the signed-in view cover the same area of the panel. The User component gets
    // both parents, so it can swap the views by switching two objects.
    GameObject& form = SceneKit::FullRect("Unsigned", &panel.transform);
    SceneKit::Label("NickLabel", &form.transform, TextById("signInNick"), 36, {560, 50}, {0, 200});
    auto& nick = Field("InputUser", &form.transform, TextById("signInNickPlaceholder"), {0, 130}, false);
    SceneKit::Label("PasswordLabel", &form.transform, TextById("signInPassword"), 36, {560, 50}, {0, 40});
    auto& password = Field("InputPassword", &form.transform, TextById("signInPasswordPlaceholder"), {0, -30}, true);
    nick.autofill = engine::TextEntryRequest::Autofill::Username;
    password.autofill = engine::TextEntryRequest::Autofill::CurrentPassword;
    auto& login = SceneKit::TextButton("LoginButton", &form.transform, TextById("signInButton"), WideButton, {0, -190});
    Chain({&nick, &password, &login});
    GameObject& problem = SceneKit::Label("TextProblem", &form.transform, "", 32, {700, 70}, {0, -300}, ProblemInk);

    GameObject& signedIn = SceneKit::FullRect("Signed", &panel.transform);
    SceneKit::Label("SignedLabel", &signedIn.transform, TextById("signedInAs"), 40, {600, 60}, {0, 150});
    GameObject& name = SceneKit::Label("TextUser", &signedIn.transform, "", 64, {640, 100}, {0, 50});
    auto& logout = SceneKit::TextButton("LogoutButton", &signedIn.transform, TextById("signOutButton"), WideButton,
                                        {0, -150}, false);
    GameObject& notRemembered =
        SceneKit::Label("TextNotRemembered", &signedIn.transform, "", 30, {700, 70}, {0, -280}, ProblemInk);

    user.unsignedPanel = &form;
    user.signedPanel = &signedIn;
    user.inputUser = &nick;
    user.inputPassword = &password;
    user.buttonLogin = &login;
    // Label returns the object, while the component needs the Text on it to change the words
    // later.
    user.textUser = name.GetComponent<engine::Text>();
    user.buttonLogout = &logout;
    user.textProblem = problem.GetComponent<engine::Text>();
    user.textNotRemembered = notRemembered.GetComponent<engine::Text>();
    // The messages are looked up here, once, and handed over as finished strings; the component
    // needs no text ids.
    user.wrongCredentialsText = TextById("signInWrongCredentials");
    user.unreachableText = TextById("signInUnreachable");
    user.failedText = TextById("signInFailed");
    user.notRememberedText = TextById("signInNotRemembered");
    nick.onSelect.AddListener([&user](const std::string&) { user.InputFieldSelect_Handler("user"); });
    password.onSelect.AddListener([&user](const std::string&) { user.InputFieldSelect_Handler("password"); });
    login.onClick.AddListener([&user] { user.ButtonClick_Handler("login"); });
    // Submitting the password field takes the same path as a click on the login button, so both
    // ways of signing in behave alike.
    password.onSubmit.AddListener([&user](const std::string&) { user.ButtonClick_Handler("login"); });
    logout.onClick.AddListener([&user] { user.ButtonClick_Handler("logout"); });
}

// Cuts at every comma and keeps empty pieces, so each word keeps its position: "a,,b" gives "a",
// "" and "b". Spaces are not trimmed, and a list without a comma comes back as one word.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> words;
    size_t from = 0;
    for (size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1) {
        words.push_back(list.substr(from, comma - from));
    }
    // The piece after the last comma has no comma to end it, so the loop never adds it.
    words.push_back(list.substr(from));
    return words;
}

void BuildGate(engine::Transform* root) {
    GameObject& panel = SceneKit::Panel("OptionsGate", NarrowInPortrait("OptionsGate", root, {820, 760}), {820, 760});
    SceneKit::PortraitPlacement(panel, {}, {PortraitPanelWidth, 760});
    auto& gate = panel.AddComponent<Orvane::Options::ParentalGate>();
    SceneKit::Header("Title", &panel.transform, TextById("gateTitle"), {560, 120}, {0, 360});
    GameObject& hint = SceneKit::Label("Hint", &panel.transform, TextById("gateHint"), 38, {740, 60}, {0, 240});
    GameObject& question = SceneKit::Label("GateQuestion", &panel.transform, "", 60, {740, 90}, {0, 160});
    auto& answer = Field("GateAnswer", &panel.transform, "", {0, 60}, false);
    // Replaces the limit of 64 that Field has set; with the digits type below, the answer can be
    // 999 at most.
    answer.characterLimit = 3;
    answer.contentType = engine::InputField::ContentType::Digits;
    GameObject& wrong = SceneKit::Label("GateWrong", &panel.transform, "", 32, {740, 60}, {0, -20}, ProblemInk);
    // These lines are 740 wide in a panel of 820. In portrait the panel is only 600, so they have
    // to follow its width instead of keeping their own.
    for (GameObject* line : {&hint, &question, &wrong}) SceneKit::StretchAcross(*line, 820);
    auto& confirm = SceneKit::TextButton("GateConfirmButton", &panel.transform, TextById("gateConfirm"), {560, 128}, {0, -130});
    auto& cancel = SceneKit::TextButton("GateCancelButton", &panel.transform, TextById("gateCancel"), {560, 128},
                                        {0, -280}, false);
    Chain({&answer, &confirm, &cancel});
    gate.textQuestion = question.GetComponent<engine::Text>();
    gate.inputAnswer = &answer;
    gate.textWrong = wrong.GetComponent<engine::Text>();
    // The order of the words in the text asset is the order in this list, so a word added or left
    // out there shifts all that follow.
    gate.numberWords = Split(TextById("gateNumbers"));
    gate.plusWord = TextById("gatePlus");
    gate.wrongText = TextById("gateWrong");
    answer.onSubmit.AddListener([&gate](const std::string&) { gate.Confirm(); });
    confirm.onClick.AddListener([&gate] { gate.Confirm(); });
    cancel.onClick.AddListener([&gate] { gate.Cancel(); });
}

/// A row that takes the click: a round button whose picture shows the state, and its words.
void SwitchRow(Orvane::Options::Sound::Switch& row, const std::string& name, engine::Transform* panel, float y,
               const char* words, const char* icon) {
    GameObject& object = SceneKit::UiObject(name, panel, {520, 150}, {0, y});
    // An invisible image over the whole 520 × 150 row, so that a click beside the round button or
    // on the words also lands on the switch.
    SceneKit::AddImage(object, nullptr, engine::Color::Clear());
    GameObject& button = SceneKit::UiObject("Box", &object.transform, {140, 140}, {-190, 0});
    auto& face = SceneKit::AddImage(button, SceneKit::UiSprite("round_button_normal"));
    GameObject& glyph = SceneKit::UiObject("Icon", &button.transform, {110, 110}, {0, 4});
    auto& picture = SceneKit::AddImage(glyph, nullptr);
    picture.raycastTarget = false;
    GameObject& label = SceneKit::Label("Label", &object.transform, "", 40, {330, 140}, {75, 0});
    auto& toggle = object.AddComponent<engine::Toggle>();
    // The round face stands for the toggle's state changes, because the row's own image can't be
    // seen.
    toggle.targetGraphic = &face;
    // The row belongs to the component that passed it in. Its toggle is set only here, so
    // listeners and Chain can use it only after this call.
    row.toggle = &toggle;
    row.label = label.GetComponent<engine::Text>();
    row.icon = &picture;
    // Text ids and sprite names are put together from a stem: "sound" gives "soundOn" and
    // "soundOff", "icon_sound" gives "icon_sound_on" and "icon_sound_off". A new switch needs all
    // four. Label and picture start empty here.
    row.onText = TextById(std::string(words) + "On");
    row.offText = TextById(std::string(words) + "Off");
    row.onIcon = SceneKit::UiSprite(std::string(icon) + "_on");
    row.offIcon = SceneKit::UiSprite(std::string(icon) + "_off");
}

void BuildSound(engine::Transform* root) {
    GameObject& panel = SceneKit::Panel("OptionsSound", Fitted("OptionsSound", root, {620, 700}), {620, 700});
    auto& sound = panel.AddComponent<Orvane::Options::Sound>();
    SceneKit::Header("Title", &panel.transform, TextById("optionsSound"), {480, 120}, {0, 330});
    // The rows stand 170 apart and are 150 high, which leaves 20 between them, so neighbouring
    // click areas don't overlap.
    SwitchRow(sound.sound, "SoundToggle", &panel.transform, 150, "sound", "icon_sound");
    SwitchRow(sound.music, "MusicToggle", &panel.transform, -20, "music", "icon_music");
    sound.sound.toggle->onValueChanged.AddListener([&sound](bool on) { sound.SwitchSound(on); });
    sound.music.toggle->onValueChanged.AddListener([&sound](bool on) { sound.SwitchMusic(on); });
    // Playing by shape, remembered across starts.
    auto& shapes = panel.AddComponent<ShapeModeSwitch>();
    // This switch sits in the sound panel but belongs to its own component, which gets the row and
    // no listener from here.
    SwitchRow(shapes.row, "ShapesToggle", &panel.transform, -190, "shapes", "icon_shapes");
    Chain({sound.sound.toggle.Get(), sound.music.toggle.Get(), shapes.row.toggle.Get()});
}

}  // namespace

// The sorting order places the canvas among the others, and the order of the children settles what
// covers what inside it. A new panel belongs between the dimming and the opener: before the first
// it would be darkened, after the second it could cover the button.
GameObject& BuildOptionsOverlay() {
    GameObject& root = SceneKit::AddScreenCanvas("Options", SortingOrder);
    auto& overlay = root.AddComponent<Orvane::Options::Options>();
    overlay.config = Config();
    // The first child holds the dimming background, which also keeps clicks off the screen below.
    GameObject& dimming = SceneKit::FullRect("OptionsBackground", &root.transform);
    SceneKit::AddImage(dimming, Dimming());
    BuildMenu(&root.transform);
    BuildGate(&root.transform);
    BuildUser(&root.transform);
    BuildSound(&root.transform);
    BuildOpener(&root.transform);  // last: drawn over the panels, and it stays clickable
    return root;
}
