/*
 * Turns back-end events and elapsed time into world frames: each pass pumps events, acts on quit
 * and F11 itself, steps the world, then hands the resulting draw list to the back end. A quit
 * event lets the current frame finish and ends the loop after it. A negative last_ means no
 * earlier time is known, which makes the next measured frame zero seconds long.
 */
#include "engine/host/Application.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {
constexpr double kLongestFrame = 0.1;  // a stall (window drag, breakpoint) must not jump the game ahead
}

Application::Application(World& world, Backend& backend) : world_(world), backend_(backend) {
    AudioSystem::SetDevice(world_, &backend_.Audio());
}

void Application::Run(long long maxFrames, double fixedStep) {
    for (long long frame = 0; maxFrames == 0 || frame < maxFrames; ++frame)
        if (!Frame(fixedStep)) break;
}

bool Application::Frame(double fixedStep, std::vector<InputEvent> extraEvents) {
    if (quit_) return false;
    std::vector<InputEvent> events;
    backend_.PumpEvents(events);
    events.insert(events.end(), extraEvents.begin(), extraEvents.end());
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Quit) quit_ = true;
        if (e.type == InputEvent::Type::KeyDown && e.key == Key::F11) backend_.SetFullscreen(!backend_.IsFullscreen());
    }
    // Checked after pumping, so a paused loop still sees quit; the world gets none of this frame's
    // events.
    if (paused_) return !quit_;
    const double now = backend_.Seconds();
    if (last_ < 0) last_ = now;
    // A 2.5 s gap advances the game by only 0.1 s; a fixed step skips the clamp.
    const double dt = fixedStep > 0 ? fixedStep : std::clamp(now - last_, 0.0, kLongestFrame);
    last_ = now;
    world_.SetScreenSize(backend_.ScreenSize());
    world_.SetScreenPixelsPerMillimetre(backend_.PixelsPerMillimetre());
    world_.Step(dt, events);
    backend_.Render(RenderSystem::LastFrameOf(world_));
    if (afterFrame_) afterFrame_();
    return !quit_;
}

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_.Audio().SetPaused(paused);
    last_ = -1;
}

}  // namespace engine
