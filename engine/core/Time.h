#pragma once
// The current world's clock, in seconds.
#include "engine/core/World.h"

namespace engine {

struct Time {
    static double deltaTime() { return World::Current().DeltaTime(); }
    static double unscaledDeltaTime() { return World::Current().UnscaledDeltaTime(); }
    static double time() { return World::Current().Time(); }
    static double unscaledTime() { return World::Current().UnscaledTime(); }
    static double timeScale() { return World::Current().TimeScale(); }
    static void SetTimeScale(double scale) { World::Current().SetTimeScale(scale); }
    static long long frameCount() { return World::Current().FrameCount(); }
};

}  // namespace engine
