#pragma once
// Raw input as a back end (or the test host) reports it; Input turns a frame's events into state.
// Positions are screen pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

enum class Key : uint16_t {
    Unknown = 0,
    Space, Return, Escape, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    LeftShift, RightShift,
    Count
};

struct InputEvent {
    enum class Type {
        MouseDown, MouseUp, MouseMove, Wheel,
        KeyDown, KeyUp, Text,
        TouchDown, TouchMove, TouchUp,
        Quit, Resized
    } type = Type::MouseMove;
    int button = 0;        // mouse button: 0 left, 1 right, 2 middle
    Vec2 position;         // mouse and touch events
    float wheel = 0;       // Wheel: positive away from the user
    Key key = Key::Unknown;
    std::string text;      // Text: UTF-8 typed characters
    int64_t fingerId = 0;  // touch events
};

}  // namespace engine
