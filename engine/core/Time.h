/*
 * Forwards each call to the clock of the current world, looked up anew every time, so nothing is
 * stored here. SetTimeScale changes that clock; the other calls read it, frameCount as a count of
 * frames.
 */
#pragma once
// The current world's clock, in seconds.
#include "engine/core/World.h"

namespace engine {

struct Time {
    static double deltaTime() { return World::Current().Clock().DeltaTime(); }
    static double unscaledDeltaTime() { return World::Current().Clock().UnscaledDeltaTime(); }
    static double time() { return World::Current().Clock().Time(); }
    static double unscaledTime() { return World::Current().Clock().UnscaledTime(); }
    static double timeScale() { return World::Current().Clock().TimeScale(); }
    static void SetTimeScale(double scale) { World::Current().Clock().SetTimeScale(scale); }
    static long long frameCount() { return World::Current().Clock().FrameCount(); }
};

}  // namespace engine
