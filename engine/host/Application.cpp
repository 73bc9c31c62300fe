#include "engine/host/Application.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kLongestFrame = 0.1;  // a stall (window drag, breakpoint) must not jump the game ahead
}

Application::Application(World& world, Backend& backend) : world_(world), backend_(backend) {
    world_.SetAudioDevice(&backend_.Audio());
}

void Application::Run(long long maxFrames, double fixedStep) {
    double last = backend_.Seconds();
    for (long long frame = 0; !quit_ && (maxFrames == 0 || frame < maxFrames); ++frame) {
        std::vector<InputEvent> events;
        backend_.PumpEvents(events);
        for (const InputEvent& e : events)
            if (e.type == InputEvent::Type::Quit) quit_ = true;
        const double now = backend_.Seconds();
        const double dt = fixedStep > 0 ? fixedStep : std::clamp(now - last, 0.0, kLongestFrame);
        last = now;
        world_.SetScreenSize(backend_.ScreenSize());
        world_.Step(dt, events);
        backend_.Render(world_.LastFrame());
        if (afterFrame_) afterFrame_();
    }
}

}  // namespace engine
