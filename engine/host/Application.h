#pragma once
// The real-time loop: back-end events in, one world frame, the frame drawn; until quit.
#include <functional>

#include "engine/core/World.h"
#include "engine/host/Backend.h"

namespace engine {

class Application {
public:
    Application(World& world, Backend& backend);

    /// Runs until the window closes, Quit() is called, or maxFrames frames have run (0: no limit).
    /// A fixed step makes every frame that long (deterministic runs); 0 measures real frame times.
    void Run(long long maxFrames = 0, double fixedStep = 0);
    /// One frame of the loop; false once the loop should end. A browser calls it once per display frame.
    /// Extra events (a driver's scripted input) are delivered after the back end's own.
    bool Frame(double fixedStep = 0, std::vector<InputEvent> extraEvents = {});
    void Quit() { quit_ = true; }
    /// While paused, frames only take events: the game clock and every sound stand still (a
    /// hidden page). The first frame after resuming takes no time.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    /// Called after each frame is drawn (screenshots, scripted steps).
    void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

private:
    World& world_;
    Backend& backend_;
    bool quit_ = false;
    bool paused_ = false;
    double last_ = -1;
    std::function<void()> afterFrame_;
};

}  // namespace engine
