// Fade covers on the fixed clock: start, quarter, half and end of every overload on both covers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framing/Transition.h"
#include "framing/TransitionCanvas.h"

using namespace engine;
using Orvane::Transition::CoverFade;
using Orvane::Transition::Transition;
using Orvane::Transition::TransitionCanvas;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The fade and what it draws with: a world sprite or a UI image.
struct Cover {
    // Held as the base class, so one test body can drive both the sprite and the image cover.
    CoverFade* fade = nullptr;
    // The sprite and the image are unrelated types with their own colour member, so the reading
    // goes through a closure. It refers to the component itself and may be called only while that
    // component exists.
    std::function<Color()> color;
    std::function<bool()> enabled;
};

// The renderer starts switched off, so a test can see that it is the fade that switches it on.
Cover WorldCover() {
    GameObject& object = GameObject::Create("Transition");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetEnabled(false);
    auto& fade = object.AddComponent<Transition>();
    return {&fade, [&renderer] { return renderer.color; }, [&renderer] { return renderer.IsEnabled(); }};
}

Cover CanvasCover() {
    GameObject& object = GameObject::Create("TransitionCanvas");
    auto& image = object.AddComponent<Image>();
    image.SetEnabled(false);
    auto& fade = object.AddComponent<TransitionCanvas>();
    return {&fade, [&image] { return image.color; }, [&image] { return image.IsEnabled(); }};
}

// Half a cosine wave from 0 to 1: a quarter of the time gives (1 - 0.7071) / 2, about 0.146, and
// half of the time gives exactly the middle, 0.5.
float Eased(float t) { return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2; }

TEST(Fade, EveryOverloadRunsItsDurationAndColourWithTheSineEaseOnBothCovers) {
    using Type = CoverFade::Type;
    struct Case {
        const char* name;
        Cover (*make)();
        // Every starter is handed the call-back, but the overloads without one ignore it;
        // callsBack says which rows must see it run.
        std::function<void(CoverFade&, const CoverFade::Callback&)> start;
        Type type;
        float duration;
        Color rgb;
        bool callsBack;
    };
    const Case cases[] = {
        {"world: type", WorldCover, [](CoverFade& f, auto&) { f.Fade(Type::Out); }, Type::Out, 1, Color::Black(), false},
        {"world: type, duration", WorldCover, [](CoverFade& f, auto&) { f.Fade(Type::In, 2.f); }, Type::In, 2,
         Color::Black(), false},
        {"world: type, colour with alpha 0.5 still covers fully", WorldCover,
         [](CoverFade& f, auto&) { f.Fade(Type::In, Color{1, 0, 0, 0.5f}); }, Type::In, 1, kRed, false},
        {"world: type, duration, colour", WorldCover, [](CoverFade& f, auto&) { f.Fade(Type::Out, 2.f, kBlue); },
         Type::Out, 2, kBlue, false},
        {"world: type, call-back", WorldCover, [](CoverFade& f, auto& done) { f.Fade(Type::In, done); }, Type::In, 1,
         Color::Black(), true},
        {"canvas: type, negative duration, call-back: the default duration", CanvasCover,
         [](CoverFade& f, auto& done) {
             // The default is set to 0.6 so that it differs from the usual 1; the row then proves
             // that -3 falls back to this field and not to a fixed second.
             f.durationDefault = 0.6f;
             f.Fade(Type::Out, -3.f, done);
         },
         Type::Out, 0.6f, Color::Black(), true},
        {"canvas: type, colour, call-back", CanvasCover, [](CoverFade& f, auto& done) { f.Fade(Type::In, kBlue, done); },
         Type::In, 1, kBlue, true},
        {"canvas: type, duration, colour, call-back", CanvasCover,
         [](CoverFade& f, auto& done) { f.Fade(Type::Out, 2.f, kRed, done); }, Type::Out, 2, kRed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each row starts the clock and the scene afresh; it must exist before the
        // cover is made in it.
        TestHost host({1280, 720});
        Cover cover = c.make();
        int completed = 0;
        c.start(*cover.fade, [&] { ++completed; });
        // In runs from clear to covering, Out from covering to clear.
        const float from = c.type == Type::In ? 0.f : 1.f, to = 1 - from;
        const auto expectAlpha = [&](float alpha) {
            const Color now = cover.color();
            EXPECT_NEAR(now.a, alpha, 1e-3);
            // Alpha is checked on its own above, so both colours get alpha 1 here and only red,
            // green and blue are compared.
            EXPECT_EQ((Color{now.r, now.g, now.b, 1}), (Color{c.rgb.r, c.rgb.g, c.rgb.b, 1}));
        };
        // Read before any step: the first alpha is set by the call to Fade itself.
        expectAlpha(from);
        EXPECT_TRUE(cover.enabled()) << "the cover shows from the start";
        host.Advance(c.duration / 4);
        // For Out this is 1 - 0.146, about 0.854; for In it is 0.146. A linear fade would give
        // 0.75 and 0.25 and fail.
        expectAlpha(from + (to - from) * Eased(0.25f));
        host.Advance(c.duration / 4);
        expectAlpha(0.5f);
        EXPECT_EQ(completed, 0);
        host.Advance(c.duration / 2);
        // One more frame after the full duration, so the end is read after the fade's last update
        // and not on its very edge.
        host.Step();
        expectAlpha(to);
        EXPECT_EQ(cover.enabled(), c.type == Type::In) << "In ends covering, Out ends with the cover off";
        EXPECT_EQ(completed, c.callsBack ? 1 : 0);
    }
}

// Two seconds pass in all after the first fade starts, twice its duration, so its call-back would
// have run by then if the second fade had not dropped it.
TEST(Fade, ANewFadeReplacesTheRunningOneWhoseCallBackIsLost) {
    TestHost host({1280, 720});
    Cover cover = WorldCover();
    int outDone = 0, inDone = 0;
    cover.fade->Fade(CoverFade::Type::Out, [&] { ++outDone; });
    host.Advance(0.5);
    cover.fade->Fade(CoverFade::Type::In, [&] { ++inDone; });
    // The first fade stood half-way here. The new one does not go on from that alpha but starts at
    // its own beginning.
    EXPECT_EQ(cover.color().a, 0) << "the cover jumps to clear";
    host.Advance(0.5);
    EXPECT_NEAR(cover.color().a, 0.5f, 1e-3);
    host.Advance(1);
    EXPECT_EQ(cover.color().a, 1);
    EXPECT_EQ(inDone, 1);
    EXPECT_EQ(outDone, 0);

    // Zero is taken as a real duration, unlike a negative one, which means the default. The end
    // values and the call-back still wait for the next step.
    cover.fade->Fade(CoverFade::Type::Out, 0.f, [&] { ++outDone; });
    host.Step();
    EXPECT_EQ(cover.color().a, 0) << "a duration of 0 ends on the next step";
    EXPECT_FALSE(cover.enabled());
    EXPECT_EQ(outDone, 1);
}

TEST(Fade, WithoutItsCoverAFadeSaysSoAndStillCallsBack) {
    TestHost host({1280, 720});
    LogCapture log;
    auto& fade = GameObject::Create("Lonely").AddComponent<Transition>();
    int completed = 0;
    // No step follows before the checks, so with no cover the call-back runs inside Fade, and the
    // message names the object.
    fade.Fade(CoverFade::Type::In, [&] { ++completed; });
    EXPECT_TRUE(log.AnyContains("Fade \"Lonely\" has no cover to fade"));
    EXPECT_EQ(completed, 1) << "whoever waits on the fade goes on";
}

TEST(Fade, TheWorldCoverFitsTheCameraViewAtWakeAndAtEveryFade) {
    TestHost host({1024, 768});
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    // The camera has to exist before the cover wakes, since the cover takes its size from it. The
    // view is 2 x 5 = 10 high and 10 x 1024 / 768 = 13.33 wide, and no fade has been started yet.
    Cover cover = WorldCover();
    EXPECT_NEAR(cover.fade->transform.localScale->x, 40.f / 3, 1e-4);
    EXPECT_EQ(cover.fade->transform.localScale->y, 10);
    EXPECT_EQ(cover.fade->transform.localScale->z, 0);
    EXPECT_FALSE(cover.enabled()) << "waking leaves the cover as the scene set it";

    camera.orthographicSize = 2;
    // The new view is 2 x 2 = 4 high and 4 x 2000 / 1000 = 8 wide. The scale is read right after
    // Fade, so it is the call that fits the cover again.
    host.backend.SetScreenSize({2000, 1000});
    host.Step();
    cover.fade->Fade(CoverFade::Type::In);
    EXPECT_EQ(cover.fade->transform.localScale->x, 8);
    EXPECT_EQ(cover.fade->transform.localScale->y, 4);
}

}  // namespace
