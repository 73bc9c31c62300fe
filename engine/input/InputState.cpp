/*
 * Turns one frame's events into the edges, held flags, pointer, touches and typed text that the
 * frame's code reads. BeginFrame clears what lasts a single frame and then feeds the events to
 * Apply in order; held flags, pointer position, the driving finger and the quit flag carry over.
 * Apply calls itself with a made-up mouse event when the driving finger goes down or up, so touch
 * and mouse share one path.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    mouseDown_ = {};
    mouseUp_ = {};
    keyDown_ = {};
    keyUp_ = {};
    keysPressed_.clear();
    text_.clear();
    wheel_ = 0;
    // A lifted touch stays listed through the frame that ended it and goes here, before the new
    // events.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const InputEvent& e : events) Apply(e);
}

void InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseDown:
            if (!Valid(e.button)) break;
            mousePosition_ = e.position;
            mouseDown_[e.button] = true;
            mouseHeld_[e.button] = true;
            break;
        case T::MouseUp:
            if (!Valid(e.button)) break;
            mousePosition_ = e.position;
            mouseUp_[e.button] = true;
            mouseHeld_[e.button] = false;
            break;
        case T::MouseMove:
            mousePosition_ = e.position;
            break;
        case T::Wheel:
            wheel_ += e.wheel;
            break;
        case T::KeyDown:
            // A repeated KeyDown for a held key sets no new edge but still lands in keysPressed_.
            if (!keyHeld_[Index(e.key)]) keyDown_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = true;
            keysPressed_.push_back(e.key);
            break;
        case T::KeyUp:
            keyUp_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = false;
            break;
        case T::Text:
            text_ += e.text;
            break;
        case T::TouchDown: {
            touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            // A finger takes the mouse over only if it lands while none drives it; the made-up
            // event keeps the default button 0.
            if (mouseFinger_ < 0) {
                mouseFinger_ = e.fingerId;
                InputEvent press;
                press.type = T::MouseDown;
                press.position = e.position;
                Apply(press);
            }
            break;
        }
        case T::TouchMove:
            for (Touch& t : touches_) {
                if (t.fingerId != e.fingerId) continue;
                // Deltas add up over the frame: moves from x 10 to 13 to 18 give 3 + 5 = 8.
                t.deltaPosition = t.deltaPosition + (e.position - t.position);
                t.position = e.position;
                // A touch that began this frame stays Began even if it also moves.
                if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
            }
            if (e.fingerId == mouseFinger_) mousePosition_ = e.position;
            break;
        case T::TouchUp:
            for (Touch& t : touches_) {
                if (t.fingerId != e.fingerId) continue;
                t.deltaPosition = t.deltaPosition + (e.position - t.position);
                t.position = e.position;
                t.phase = TouchPhase::Ended;
            }
            if (e.fingerId == mouseFinger_) {
                // Fingers still down do not inherit the mouse; the next TouchDown takes it.
                mouseFinger_ = -1;
                InputEvent release;
                release.type = T::MouseUp;
                release.position = e.position;
                Apply(release);
            }
            break;
        case T::Quit:
            quit_ = true;
            break;
        case T::Resized:
            break;
    }
}

}  // namespace engine
