/*
 * Turns player-like actions into input events, which wait in queued_ until the next frame runs
 * through the Application at a fixed step. The pointer, touch and wheel calls only queue, so
 * several can share one frame; Click, Drag, KeyPress and TypeText also step the frames that
 * deliver them. Objects are resolved to a screen point first and then go through Click like a raw
 * position.
 */
#include "engine/host/Driver.h"

#include <cmath>
#include <utility>

#include "engine/render/Camera.h"

namespace engine {

namespace {
// One resolver serves all drivers; the local static is built on first use, so it can be installed
// before a driver exists.
Driver::ScreenRectResolver& Resolver() {
    static Driver::ScreenRectResolver resolver;
    return resolver;
}

InputEvent MouseEvent(InputEvent::Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}
}  // namespace

void Driver::SetScreenRectResolver(ScreenRectResolver resolver) { Resolver() = std::move(resolver); }

Driver::Driver(World& world, Backend& backend, double step)
    : world_(world), backend_(backend), application_(world, backend), step_(step) {
    // Frame sets both again, but points may be resolved before the first frame runs.
    world_.SetScreenSize(backend_.ScreenSize());
    world_.SetScreenPixelsPerMillimetre(backend_.PixelsPerMillimetre());
}

void Driver::Step(int frames) {
    // The queue is emptied before the frame runs: only the first frame gets these events, and any
    // queued meanwhile wait for the next.
    for (int i = 0; i < frames; ++i) application_.Frame(step_, std::exchange(queued_, {}));
}

void Driver::Advance(double seconds) {
    // Division can land a hair above a whole number, and ceil would then add a frame. Taking 1e-6
    // off keeps 0.5 s at 1/60 at 30 frames, while 0.51 s (30.6) still rounds up to 31.
    const int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-6));
    Step(frames > 0 ? frames : 0);
}

bool Driver::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const long long limit = static_cast<long long>(std::ceil(maxSeconds / step_));
    for (long long i = 0; i < limit; ++i) {
        // Tested before each step, so a predicate that already holds costs no frame; the test
        // after the loop covers the last step.
        if (predicate()) return true;
        Step();
    }
    return predicate();
}

void Driver::Queue(InputEvent event) { queued_.push_back(std::move(event)); }

void Driver::PointerDown(Vec2 screen) {
    Queue(MouseEvent(InputEvent::Type::MouseMove, screen));
    Queue(MouseEvent(InputEvent::Type::MouseDown, screen));
}

void Driver::PointerUp(Vec2 screen) { Queue(MouseEvent(InputEvent::Type::MouseUp, screen)); }

void Driver::PointerMove(Vec2 screen) { Queue(MouseEvent(InputEvent::Type::MouseMove, screen)); }

void Driver::Click(Vec2 screen) {
    PointerDown(screen);
    Step();
    PointerUp(screen);
    Step();
}

void Driver::Drag(Vec2 from, Vec2 to, int steps) {
    PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t is 0.25, 0.5, 0.75, 1, so the last move lands on the release point.
        const float t = static_cast<float>(i) / steps;
        PointerMove(from + (to - from) * t);
        Step();
    }
    PointerUp(to);
    Step();
}

void Driver::Wheel(float amount) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.wheel = amount;
    Queue(e);
}

void Driver::KeyPress(Key key) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = key;
    Queue(down);
    Step();
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    Queue(up);
    Step();
}

void Driver::TypeText(const std::string& utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = utf8;
    Queue(e);
    Step();
}

void Driver::TouchDown(int64_t finger, Vec2 screen) {
    InputEvent e = MouseEvent(InputEvent::Type::TouchDown, screen);
    e.fingerId = finger;
    Queue(e);
}

void Driver::TouchMove(int64_t finger, Vec2 screen) {
    InputEvent e = MouseEvent(InputEvent::Type::TouchMove, screen);
    e.fingerId = finger;
    Queue(e);
}

void Driver::TouchUp(int64_t finger, Vec2 screen) {
    InputEvent e = MouseEvent(InputEvent::Type::TouchUp, screen);
    e.fingerId = finger;
    Queue(e);
}

Vec2 Driver::WorldToScreen(Vec3 world) const {
    Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(world).XY() : Vec2{};
}

void Driver::ClickWorld(Vec3 world) { Click(WorldToScreen(world)); }

Vec2 Driver::ScreenPointOf(const GameObject& object) const {
    Rect rect;
    // Objects without a rectangle, and those the resolver turns down, fall back to the world
    // position.
    if (object.transform.isRect && Resolver() && Resolver()(object, rect)) return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    return WorldToScreen(object.transform.Position());
}

bool Driver::ScreenPointOf(const std::string& objectName, Vec2& out) const {
    GameObject* object = world_.Tree().Find(objectName);
    if (!object) return false;
    out = ScreenPointOf(*object);
    return true;
}

void Driver::ClickObject(const GameObject& object) { Click(ScreenPointOf(object)); }

bool Driver::Tap(const std::string& objectName) {
    GameObject* object = world_.Tree().Find(objectName);
    if (!object) return false;
    ClickObject(*object);
    return true;
}

}  // namespace engine
