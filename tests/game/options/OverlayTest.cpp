// The overlay itself: one instance for the whole run, and its four states reached by pointer and
// by keyboard, with Tab and Shift+Tab moving through the form.
#include <set>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/board/ShapeMode.h"
#include "options/Options.h"
#include "options/Sound.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "scenes/SceneKit.h"
#include "OverlayFixture.h"
#include "scenes/OptionsOverlay.h"

using Orvane::Options::MenuState;
using Orvane::Options::Options;

namespace {

// Adds readers for the overlay's state and the selected control to the fixture, so that a test can
// follow pointer and keyboard steps by name.
class Overlay : public optionstest::OverlayFixture {
protected:
    MenuState State() const { return Options::Instance()->State(); }
    // An empty string stands for no selection, which lets a failed comparison print a result
    // instead of following a null pointer.
    std::string Selected() const {
        engine::GameObject* selected = engine::EventSystem::Current()->CurrentSelectedGameObject();
        return selected ? selected->name : "";
    }
    // Shift goes down before the Tab and up after it, so the Tab is seen with Shift held. Without
    // the release, later Tabs in the test would also count as Shift+Tab.
    void ShiftTab() {
        engine::InputEvent shift;
        shift.type = engine::InputEvent::Type::KeyDown;
        shift.key = engine::Key::LeftShift;
        host->Queue(shift);
        host->KeyPress(engine::Key::Tab);
        shift.type = engine::InputEvent::Type::KeyUp;
        host->Queue(shift);
        host->Step();
    }
};

TEST_F(Overlay, OneOverlayLivesAcrossScenesAndALaterCopyRemovesItself) {
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));
    Options* first = Options::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "1 Home");  // it came along
    EXPECT_EQ(State(), MenuState::Closed);
    EXPECT_TRUE(Shown("OptionsOpener"));
    for (const char* hidden : {"OptionsBackground", "OptionsMenu", "OptionsUser", "OptionsSound"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }

    // This scene builds an overlay of its own, which makes a second copy while the first is still
    // alive.
    host->world.Loader().AddSceneToBuild("9 Another", [](engine::Scene&) { BuildOptionsOverlay(); });
    host->world.Loader().LoadScene("9 Another");
    host->Step(3);
    EXPECT_EQ(Options::Instance(), first);
    EXPECT_TRUE(log.AnyContains("Options instance already exists"));
    // Finding the first object under this name shows that the copy did not take its place.
    EXPECT_EQ(engine::GameObject::Find("Options"), &first->gameObject);
}

TEST_F(Overlay, TheGateLetsAnAdultThroughAndNoChildLikeTaps) {
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));
    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    ASSERT_TRUE(host->Tap("MenuUserButton"));
    host->Step();
    ASSERT_EQ(State(), MenuState::Gate);
    auto question = [] { return engine::GameObject::Find("GateQuestion")->GetComponent<engine::Text>()->text; };
    const std::string first = question();
    EXPECT_GE(GateSum(), 11);  // two digits: no single tap or key gets through

    // What a small child does: taps the button, mashes one key, taps the panel, types a guess.
    for (const char* attempt : {"", "7", "1", "a near miss"}) {
        SCOPED_TRACE(attempt);
        // The last entry is only a marker: the text typed is the current sum plus one, so 15 for a
        // sum of 14. It is worked out on each pass, so it stays a near miss even if the question
        // changes.
        host->TypeText(std::string(attempt) == "a near miss" ? std::to_string(GateSum() + 1) : attempt);
        ASSERT_TRUE(host->Tap("GateConfirmButton"));
        host->Step();
        EXPECT_EQ(State(), MenuState::Gate);
        EXPECT_TRUE(Shown("GateWrong"));
        EXPECT_EQ(Input("GateAnswer").Text(), "");
        // Confirming moved the pointer to the button, so the field is tapped again to receive the
        // next attempt's typing.
        ASSERT_TRUE(host->Tap("GateAnswer"));
        host->Step();
    }
    EXPECT_NE(question(), "");

    // The cancel goes back to the game; the next opening asks a new sum.
    ASSERT_TRUE(host->Tap("GateCancelButton"));
    host->Step();
    EXPECT_EQ(State(), MenuState::Closed);
    // Six questions are collected, the first one included. Sums may repeat by chance, so the check
    // below asks only for more than one distinct question.
    std::set<std::string> asked{first};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(host->Tap("OptionsOpener"));
        host->Step();
        ASSERT_TRUE(host->Tap("MenuUserButton"));
        host->Step();
        asked.insert(question());
        ASSERT_TRUE(host->Tap("GateCancelButton"));
        host->Step();
    }
    EXPECT_GT(asked.size(), 1u);

    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    ASSERT_TRUE(host->Tap("MenuUserButton"));
    host->Step();
    // The hint from the failed attempts must not greet the next visitor to the gate.
    EXPECT_FALSE(Shown("GateWrong"));
    PassTheGate();
    EXPECT_EQ(State(), MenuState::User);
    EXPECT_TRUE(log.Contains("Parental gate passed"));
}

TEST_F(Overlay, TheSoundSwitchSaysItsStateAndIsRememberedAtTheNextStart) {
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));
    // Both lambdas go through Instance on every call, because StartGame below replaces the overlay
    // and a pointer kept from before would belong to the old world.
    auto sound = [] { return Options::Instance()->sound.Get(); };
    auto words = [] { return Options::Instance()->sound->sound.label->text; };
    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    ASSERT_TRUE(host->Tap("MenuSoundButton"));
    host->Step();
    EXPECT_EQ(words(), SceneKit::TextById("soundOn"));
    EXPECT_EQ(sound()->sound.icon->sprite, sound()->sound.onIcon);

    ASSERT_TRUE(host->Tap("MusicToggle"));  // music off on its own: voice and effects go on
    host->Step();
    // Music has a volume of its own: it drops to 0 while the master volume stays at 1. The sound
    // switch further down acts on the master volume instead.
    EXPECT_EQ(Orvane::Options::Sound::MusicVolume(), 0.f);
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 1.f);
    EXPECT_EQ(sound()->music.label->text, SceneKit::TextById("musicOff"));
    ASSERT_TRUE(host->Tap("SoundToggle"));
    host->Step();
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 0.f);
    EXPECT_EQ(words(), SceneKit::TextById("soundOff"));
    EXPECT_EQ(sound()->sound.icon->sprite, sound()->sound.offIcon);

    // The master volume is static and would still be 0 from the tap above. Raising it to 1 first
    // means that the 0 read after the restart can only come from the saved setting.
    engine::AudioSource::SetMasterVolume(1);
    StartGame();  // the next start, same data folder
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 0.f);
    EXPECT_EQ(Orvane::Options::Sound::MusicVolume(), 0.f);
    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    ASSERT_TRUE(host->Tap("MenuSoundButton"));
    host->Step();
    EXPECT_EQ(words(), SceneKit::TextById("soundOff"));
    // Switching both back on shows that the restored state is live and that each switch still
    // moves only from off to on.
    ASSERT_TRUE(host->Tap("SoundToggle"));
    host->Step();
    EXPECT_EQ(engine::AudioSource::MasterVolume(), 1.f);
    ASSERT_TRUE(host->Tap("MusicToggle"));
    host->Step();
    EXPECT_EQ(Orvane::Options::Sound::MusicVolume(), 1.f);
}

TEST_F(Overlay, TheOpenerAndTheMenuMoveBetweenTheStatesByPointerAndByKeyboard) {
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));

    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    EXPECT_EQ(State(), MenuState::Menu);
    EXPECT_TRUE(Shown("OptionsBackground"));
    EXPECT_TRUE(Shown("OptionsMenu"));
    // Opening the menu selects its first button, so the keyboard can take over without a tap; Down
    // and Return below depend on that.
    EXPECT_EQ(Selected(), "MenuUserButton");
    host->KeyPress(engine::Key::Down);
    host->Step();
    EXPECT_EQ(Selected(), "MenuSoundButton");
    host->KeyPress(engine::Key::Return);
    host->Step();
    EXPECT_EQ(State(), MenuState::Sound);
    EXPECT_TRUE(Shown("SoundToggle"));
    EXPECT_FALSE(Shown("OptionsMenu"));
    // The data folder is fresh for the test, so playing by shape has to start switched off.
    EXPECT_FALSE(ShapeMode::On());
    ASSERT_TRUE(host->Tap("ShapesToggle"));  // playing by shape, kept in the preferences
    EXPECT_TRUE(ShapeMode::On());

    ASSERT_TRUE(host->Tap("OptionsOpener"));  // back from a panel: the menu, not closed
    host->Step();
    EXPECT_EQ(State(), MenuState::Menu);
    // The same button acts by state: from a panel it went back to the menu, and from the menu it
    // closes the overlay.
    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    EXPECT_EQ(State(), MenuState::Closed);
    EXPECT_FALSE(Shown("OptionsBackground"));

    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    EXPECT_EQ(Selected(), "MenuUserButton");
    // Return on the user button leads to the gate, not straight to the account form, so the
    // keyboard is no way round the sum.
    host->KeyPress(engine::Key::Return);
    host->Step();
    ASSERT_EQ(State(), MenuState::Gate);
    PassTheGate();
    ASSERT_EQ(State(), MenuState::User);
    EXPECT_EQ(Selected(), "InputUser");  // focus goes to the nick
    EXPECT_TRUE(Input("InputUser").IsFocused());

    host->KeyPress(engine::Key::Tab);
    host->Step();
    EXPECT_EQ(Selected(), "InputPassword");
    EXPECT_TRUE(Input("InputPassword").IsFocused());
    ShiftTab();
    EXPECT_EQ(Selected(), "InputUser");
    EXPECT_TRUE(Input("InputUser").IsFocused());
    ShiftTab();  // nothing above the first control: the selection stays
    EXPECT_EQ(Selected(), "InputUser");
    // Two Tabs from the nick field pass the password and reach the login button, the same order
    // that TypeCredentials relies on.
    host->KeyPress(engine::Key::Tab);
    host->Step();
    host->KeyPress(engine::Key::Tab);
    host->Step();
    EXPECT_EQ(Selected(), "LoginButton");

    // The account panel also goes back one level only, although the gate was passed on the way in.
    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step();
    EXPECT_EQ(State(), MenuState::Menu);
}

}  // namespace
