/*
 * Answers input queries by forwarding each static call to the InputState of the world that is
 * current at that moment. Nothing is stored here, so a change of current world shows at the next
 * query.
 */
#pragma once
// The current world's input.
#include "engine/core/World.h"

namespace engine {

struct Input {
    static const InputState& State() { return World::Current().Input(); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    // Widened to a Vec3 here, while the scroll delta stays a Vec2.
    static Vec3 MousePosition() { return Vec3(State().MousePosition()); }
    static Vec2 MouseScrollDelta() { return State().MouseScrollDelta(); }
    static int TouchCount() { return State().TouchCount(); }
    static const Touch& GetTouch(int index) { return State().GetTouch(index); }
    static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
    static bool GetKey(Key key) { return State().GetKey(key); }
    static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
    static const std::string& InputString() { return State().InputString(); }
};

}  // namespace engine
