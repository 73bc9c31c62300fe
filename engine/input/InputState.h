#pragma once
// Input as the frame sees it: what went down or up this frame, what is held, where the pointer is.
// The first touch also drives mouse button 0, as on a phone.
#include <array>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame; previous position = position − deltaPosition
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;

    /// Frame step 3: forgets last frame's edges, then applies the events in order.
    void BeginFrame(const std::vector<InputEvent>& events);

    bool GetMouseButtonDown(int button) const { return Valid(button) && mouseDown_[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && mouseHeld_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && mouseUp_[button]; }
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseScrollDelta() const { return {0, wheel_}; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& Touches() const { return touches_; }
    /// The touch that drives the mouse; −1 when none does.
    int64_t MouseFinger() const { return mouseFinger_; }

    bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
    bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }
    /// Text typed this frame (UTF-8).
    const std::string& InputString() const { return text_; }
    /// Keys that went down this frame, in order (text fields read edits from it).
    const std::vector<Key>& KeysPressed() const { return keysPressed_; }
    bool QuitRequested() const { return quit_; }

private:
    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void Apply(const InputEvent& e);

    std::array<bool, kMouseButtons> mouseDown_{}, mouseHeld_{}, mouseUp_{};
    Vec2 mousePosition_;
    float wheel_ = 0;
    std::vector<Touch> touches_;
    int64_t mouseFinger_ = -1;  // the touch that drives the mouse
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
    std::vector<Key> keysPressed_;
    std::string text_;
    bool quit_ = false;
};

}  // namespace engine
