/*
 * Drives the game with random input for a stretch of game time. The command checks its arguments,
 * then RandomPlayer alternates one random action with a random pause in which the game advances.
 * Actions, targets and pauses all come from one seeded generator. Input goes through the driver;
 * only a change of screen shape also touches the back end directly.
 */
#include "RandomPlayStep.h"

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/ui/Selectable.h"

namespace {

// Screens the game runs on: desktop windows, tablets and phones, both ways round.
constexpr std::array<engine::Vec2i, 7> kScreens = {{{1920, 1080}, {1280, 720}, {1024, 768}, {1280, 800},
                                                   {768, 1024}, {390, 844}, {2532, 1170}}};
constexpr std::array<engine::Key, 14> kKeys = {engine::Key::Space, engine::Key::Return, engine::Key::Escape,
                                               engine::Key::Tab,   engine::Key::Left,   engine::Key::Right,
                                               engine::Key::Up,    engine::Key::Down,   engine::Key::Backspace,
                                               engine::Key::Delete, engine::Key::A,     engine::Key::Digit7,
                                               engine::Key::LeftShift, engine::Key::F11};

class RandomPlayer {
public:
    RandomPlayer(engine::Driver& driver, unsigned seed) : driver_(driver), random_(seed) {}

    void Play(double seconds) {
        // Only the pauses count towards the time, not frames stepped inside an action. A pause
        // lasts at least 0.02 s, so the loop ends; it may overshoot by up to 0.6 s: pauses of 0.5,
        // 0.4 and 0.3 fill 1 second and end at 1.2.
        for (double played = 0; played < seconds;) {
            Act();
            const double pause = Between(0.02, 0.6);
            driver_.Advance(pause);
            played += pause;
        }
    }

private:
    /// One action, by weight: mostly what a child does most, taps.
    void Act() {
        // Asked afresh for each action, because Resize may have changed it.
        const engine::Vec2i size = driver_.GetBackend().ScreenSize();
        const size_t roll = Pick(100);
        // The limits are running totals: out of 100 rolls, 30 buttons, 20 clicks, 12 drags, 8
        // wheel turns, 12 keys, 5 texts, 8 pinches and the last 5 resizes.
        if (roll < 30) {
            TapAButton();
        } else if (roll < 50) {
            driver_.Click(AnyPoint(size));
        } else if (roll < 62) {
            driver_.Drag(AnyPoint(size), AnyPoint(size), 1 + static_cast<int>(Pick(12)));
        } else if (roll < 70) {
            driver_.Wheel(static_cast<float>(Between(-5, 5)));
        } else if (roll < 82) {
            driver_.KeyPress(kKeys[Pick(kKeys.size())]);
        } else if (roll < 87) {
            driver_.TypeText(Pick(2) ? "42" : "Zumi ěš");
        } else if (roll < 95) {
            Pinch(size);
        } else {
            Resize();
        }
    }

    /// A button, toggle or field on the screen, as a child aims at what is there.
    void TapAButton() {
        std::vector<engine::Selectable*> live;
        for (engine::Selectable* selectable : engine::Selectable::AllSelectables())
            if (selectable->gameObject.ActiveInHierarchy() && selectable->IsInteractable()) live.push_back(selectable);
        // Pick must not get 0: count - 1 would wrap to the largest size_t.
        if (live.empty()) return;
        driver_.ClickObject(live[Pick(live.size())]->gameObject);
    }

    void Pinch(engine::Vec2i size) {
        const engine::Vec2 a = AnyPoint(size), b = AnyPoint(size);
        driver_.TouchDown(1, a);
        driver_.TouchDown(2, b);
        // A step after the touch and another after the move give the game a frame to see each
        // before the fingers lift.
        driver_.Step();
        driver_.TouchMove(1, AnyPoint(size));
        driver_.TouchMove(2, AnyPoint(size));
        driver_.Step();
        driver_.TouchUp(1, a);
        driver_.TouchUp(2, b);
    }

    void Resize() {
        auto* headless = dynamic_cast<engine::HeadlessBackend*>(&driver_.GetBackend());
        if (!headless) return;  // a real window keeps the size its user gives it
        const engine::Vec2i size = kScreens[Pick(kScreens.size())];
        // The size changes before the event is queued, so a handler that asks the back end finds
        // the size the event carries.
        headless->SetScreenSize(size);
        engine::InputEvent resized;
        resized.type = engine::InputEvent::Type::Resized;
        resized.position = {static_cast<float>(size.x), static_cast<float>(size.y)};
        driver_.Queue(resized);
    }

    engine::Vec2 AnyPoint(engine::Vec2i size) {
        return {static_cast<float>(Between(0, size.x)), static_cast<float>(Between(0, size.y))};
    }
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    engine::Driver& driver_;
    // One more draw anywhere shifts the later actions of a given seed.
    std::mt19937 random_;
};

}  // namespace

void AddRandomPlayStep(engine::ScenarioRunner& runner, engine::Driver& driver) {
    runner.AddCommand("random-play", [&driver](const std::vector<std::string>& args) -> std::string {
        if (args.empty()) return "random-play needs the seconds to play";
        double seconds = 0;
        unsigned seed = 1;
        try {
            seconds = std::stod(args[0]);
            if (args.size() > 1) seed = static_cast<unsigned>(std::stoul(args[1]));
        } catch (const std::exception&) {
            return "random-play takes seconds and a seed, as numbers";
        }
        // Written as a negation so that NaN, which std::stod accepts as "nan", is refused: both
        // comparisons with it are false.
        if (!(seconds > 0 && seconds <= 3600)) return "random-play plays between 0 and 3600 seconds";
        engine::Log::Info("Random play for " + args[0] + " s, seed " + std::to_string(seed));
        RandomPlayer(driver, seed).Play(seconds);
        return std::string();
    });
}
