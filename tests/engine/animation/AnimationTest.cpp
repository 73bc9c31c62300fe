/*
 * Advances a test clock by chosen amounts and compares poses, events and completion calls at those
 * moments. The animator tests share one controller with a one-shot clip and a looping clip, and a
 * recorder on the animator's own object collects the events. The tween tests read the colour
 * straight from the target and count completions in a captured integer, so a late or repeated
 * callback shows up as a wrong count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UiTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

// Stores the clock time with the handler name, so a test can check when an event fired and not
// just that it did.
struct EventLog : Behaviour {
    std::vector<std::pair<std::string, double>> calls;
    void OnAnimationEvent(const std::string& handler) override { calls.emplace_back(handler, Time::time()); }
};

// The one-shot clip lasts 1 s and mixes interpolated tracks, an on/off track and two events; the
// looping clip lasts 0.25 s and has a single event at its start.
std::shared_ptr<AnimatorController> MenuController() {
    auto show = std::make_shared<AnimationClip>();
    show->name = "ColoringMenuShowUp";
    show->length = 1;
    // Track paths are relative to the object that holds the animator, so "Panel/Badge" is a
    // grandchild of it.
    show->AddTrack("Panel", AnimatedProperty::PositionX, {{0, 0}, {1, 100}});
    show->AddColor("Panel", {{0, {1, 1, 1, 0}}, {1, {1, 1, 1, 1}}});
    show->AddTrack("Panel/Badge", AnimatedProperty::Active, {{0, 0}, {0.75f, 1}});
    show->AddEvent(0.5f, "Half");
    show->AddEvent(1, "Done");
    auto spin = std::make_shared<AnimationClip>();
    spin->name = "Idle";
    spin->length = 0.25f;
    spin->loop = true;
    spin->AddEvent(0, "Tick");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("ColoringMenuShowUp", show);
    controller->AddState("Idle", spin);
    return controller;
}

TEST(AnimationPlayer, PlaysKeysAndCallsEventsAtTheirTimeOnTheFixedClock) {
    UiScene ui;
    GameObject& menu = GameObject::Create("UI_PaintingCanvas", &ui.canvasObject->transform);
    Image& panel = ui.AddImage("Panel", {100, 100}, {0, 0}, Color::White(), &menu.transform);
    GameObject& badge = GameObject::Create("Badge", &panel.transform);
    // Starts inactive, so the later change to active can only come from the clip's Active track.
    badge.SetActive(false);
    auto& log = menu.AddComponent<EventLog>();
    Animator& animator = menu.AddComponent<Animator>();
    animator.controller = MenuController();

    EXPECT_FALSE(animator.IsPlaying()) << "no default state";
    ASSERT_TRUE(animator.Play("ColoringMenuShowUp"));
    EXPECT_EQ(panel.color->a, 0) << "the first pose applies at once";
    ui.host.Advance(0.25);
    // A quarter of the way from 0 to 100 gives 25, and the alpha track gives 0.25 in the same way.
    EXPECT_NEAR(panel.transform.localPosition->x, 25, 0.01);
    EXPECT_NEAR(panel.color->a, 0.25, 0.01);
    EXPECT_TRUE(log.calls.empty());
    ui.host.Advance(0.25);
    // The clock is now at 0.5, exactly the event's time, and the event has to fire on reaching it,
    // not one step later.
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, "Half");
    EXPECT_NEAR(log.calls[0].second, 0.5, 1e-6);
    // The Active track holds its last key instead of blending: at 0.5 a blend would give about
    // 0.67, but the badge stays off until the key at 0.75.
    EXPECT_FALSE(badge.ActiveSelf());
    ui.host.Advance(0.3);
    EXPECT_TRUE(badge.ActiveSelf());
    // Total time is now 1.3 s, past the 1 s length. The clip must stop, hold its exact last pose,
    // deliver the event placed at its very end, and still report the state's name.
    ui.host.Advance(0.5);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_GE(animator.NormalizedTime(), 1);
    EXPECT_EQ(panel.transform.localPosition->x, 100);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[1].first, "Done");
    EXPECT_EQ(animator.CurrentState(), "ColoringMenuShowUp");
    EXPECT_FALSE(animator.Play("Missing"));
}

TEST(AnimationPlayer, LoopsRepeatEventsAndTheDefaultStatePlaysWhenEnabled) {
    UiScene ui;
    GameObject& spinner = GameObject::Create("Spinner");
    auto& log = spinner.AddComponent<EventLog>();
    Animator& animator = spinner.AddComponent<Animator>();
    // The animator was enabled on creation, when it had no controller. Switching it off, filling
    // in the default state and switching it on again gives it an enable at which that state can
    // start.
    animator.SetEnabled(false);
    animator.controller = MenuController();
    animator.controller->defaultState = "Idle";
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.IsInState("Idle"));
    ui.host.Advance(1);  // ticks at 0, 0.25, 0.5, 0.75 and 1
    // Four repeats in one second plus the event at the start make 5; the repeat that lands exactly
    // on 1 counts too.
    EXPECT_EQ(log.calls.size(), 5u);
    EXPECT_TRUE(animator.IsPlaying());

    Time::SetTimeScale(0);
    ui.host.Advance(1);
    EXPECT_EQ(log.calls.size(), 5u) << "players run on scaled time";
}

TEST(ColorTween, FollowsTheSineCurveAndCompletesOnce) {
    UiScene ui;
    Image& cover = ui.AddImage("Cover", {100, 100}, {0, 0}, Color{1, 1, 1, 1});
    int completed = 0;
    Tween tween = Tween::Color(cover, Color{0, 0, 0, 1}, 1).OnComplete([&] { ++completed; });
    // Sine easing gives a progress of (1 - cos(pi * t)) / 2. At t = 0.25 that is about 0.1464, so
    // a channel going from 1 to 0 stands at about 0.8536, where a linear fade would give 0.75.
    const float quarter = 1 - (1 - std::cos(std::numbers::pi_v<float> * 0.25f)) / 2;
    ui.host.Advance(0.25);
    EXPECT_NEAR(cover.color->r, quarter, 1e-4);
    EXPECT_NEAR(cover.color->r, 0.853553f, 1e-4);
    ui.host.Advance(0.25);
    EXPECT_NEAR(cover.color->g, 0.5f, 1e-4);
    EXPECT_TRUE(tween.IsActive());
    ui.host.Advance(0.5);
    EXPECT_EQ(cover.color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // Runs on past the end to show that the completion callback is not called again.
    ui.host.Advance(0.5);
    EXPECT_EQ(completed, 1);
}

TEST(ColorTween, KillStopsWithoutCompletingAndADestroyedTargetEndsSilently) {
    UiScene ui;
    GameObject& fader = GameObject::Create("Fader");
    SpriteRenderer& renderer = fader.AddComponent<SpriteRenderer>();
    int completed = 0;
    Tween killed = Tween::Color(renderer, Color{1, 1, 1, 0}, 1).OnComplete([&] { ++completed; });
    ui.host.Advance(0.5);
    killed.Kill();
    // Read after the kill, halfway through the fade: the partial alpha must stay as it is, neither
    // moving on nor jumping back.
    const float alpha = renderer.color->a;
    ui.host.Advance(1);
    EXPECT_EQ(renderer.color->a, alpha);
    EXPECT_FALSE(killed.IsActive());

    Tween instant = Tween::Color(renderer, Color{1, 0, 0, 1}, 0).OnComplete([&] { ++completed; });
    ui.host.Step();
    EXPECT_EQ(renderer.color, (Color{1, 0, 0, 1})) << "a zero duration ends on the next step";
    // The count of 1 belongs to the instant tween alone, which also shows that the killed one
    // never reported completion.
    EXPECT_EQ(completed, 1);

    Tween orphan = Tween::Color(renderer, Color{0, 0, 0, 1}, 1).OnComplete([&] { ++completed; });
    GameObject::Destroy(&fader);
    // Twice the tween's duration, so it would have completed by now if its target had lived. It
    // must end without the callback, leaving the count at 1.
    ui.host.Advance(2);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(completed, 1);
}

}  // namespace
