#pragma once
// The seam between the engine and a platform: events in, a draw list and sounds out.
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Image.h"

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    /// Size of the drawing target in pixels.
    virtual Vec2i ScreenSize() const = 0;
    /// Pixels of the drawing target per millimetre of the real screen; a desktop monitor's
    /// 96 dpi where the platform cannot tell.
    virtual float PixelsPerMillimetre() const { return 96 / 25.4f; }
    /// Appends the events that arrived since the last call.
    virtual void PumpEvents(std::vector<InputEvent>& out) = 0;
    /// Draws a frame; the frame stays readable by ReadPixels until the next Render.
    virtual void Render(const DrawList& list) = 0;
    /// The last rendered frame; false when this back end cannot read pixels back.
    virtual bool ReadPixels(PixelImage& out) = 0;
    virtual AudioDevice& Audio() = 0;
    virtual void SetFullscreen(bool) {}
    virtual bool IsFullscreen() const { return false; }
    /// Seconds on a monotonic clock, for real frame times (the headless host never uses it).
    virtual double Seconds() const = 0;
};

}  // namespace engine
