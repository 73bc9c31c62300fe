#pragma once
// Drives a world on a back end frame by frame with a fixed step, and acts as a player would:
// press, release, drag, tap named objects, type. Tests and the scenario runner use it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/Application.h"
#include "engine/host/Backend.h"

namespace engine {

class Driver {
public:
    Driver(World& world, Backend& backend, double step = 1.0 / 60);

    double StepSeconds() const { return step_; }
    /// Runs frames: back-end events and queued actions, then the world's frame, then drawing.
    void Step(int frames = 1);
    /// Runs whole frames until at least the given game seconds have passed.
    void Advance(double seconds);
    /// Steps until the predicate holds (checked after each frame); false after maxSeconds.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    // Actions, delivered with the next frame.
    void Queue(InputEvent event);
    void PointerDown(Vec2 screen);
    void PointerUp(Vec2 screen);
    void PointerMove(Vec2 screen);
    /// Press on one frame, release on the next.
    void Click(Vec2 screen);
    /// Press, move in steps (one frame each), release.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    void Wheel(float amount);
    void KeyPress(Key key);
    void TypeText(const std::string& utf8);
    void TouchDown(int64_t finger, Vec2 screen);
    void TouchMove(int64_t finger, Vec2 screen);
    void TouchUp(int64_t finger, Vec2 screen);

    /// Screen point of a world point through the main camera.
    Vec2 WorldToScreen(Vec3 world) const;
    void ClickWorld(Vec3 world);
    /// Screen centre of a named active object: its UI rectangle, or its world position.
    bool ScreenPointOf(const std::string& objectName, Vec2& out) const;
    Vec2 ScreenPointOf(const GameObject& object) const;
    /// Clicks the centre of an object (its UI rectangle or its world position).
    void ClickObject(const GameObject& object);
    /// Clicks the centre of a named active object; false when there is none.
    bool Tap(const std::string& objectName);

    World& GetWorld() { return world_; }
    Backend& GetBackend() { return backend_; }

    /// How a UI object's rectangle maps to the screen; installed by the UI module.
    using ScreenRectResolver = std::function<bool(const GameObject&, Rect&)>;
    static void SetScreenRectResolver(ScreenRectResolver resolver);

private:
    World& world_;
    Backend& backend_;
    Application application_;
    double step_;
    std::vector<InputEvent> queued_;
};

}  // namespace engine
