/*
 * Turns one SDL event at a time into an engine input event. TranslateSdlEvent picks the case by
 * the event's type, fills the output and returns whether the caller should use it, while the
 * helpers convert coordinates, mouse buttons and key codes for it. No state is kept between calls,
 * so the caller passes the window and pixel sizes with each event, and they must be current for
 * positions to come out right.
 */
#include "engine/platform/sdl/SdlEvents.h"

#include <SDL.h>

namespace engine {

namespace {

// Pixels per window unit on each axis: 2560 pixels over a 1280-wide window give 2. A window size
// of zero gives 1 instead of a division by zero.
Vec2 Ratio(const SdlEventScale& scale) {
    const auto ratio = [](int pixels, int window) { return window > 0 ? static_cast<float>(pixels) / window : 1.f; };
    return {ratio(scale.pixelSize.x, scale.windowSize.x), ratio(scale.pixelSize.y, scale.windowSize.y)};
}

// SDL counts rows down from the top, so y is flipped. The −1 makes the result a row index: with
// 720 rows at ratio 1, y 0 becomes 719 and y 719 becomes 0.
Vec2 MousePosition(int x, int y, const SdlEventScale& scale) {
    const Vec2 r = Ratio(scale);
    return {x * r.x, scale.pixelSize.y - 1 - y * r.y};
}

// Finger positions arrive as fractions of the window, so they scale by the pixel size without
// Ratio. There is no −1 here: y 0 gives the full height.
Vec2 FingerPosition(float x, float y, const SdlEventScale& scale) {
    return {x * scale.pixelSize.x, (1 - y) * scale.pixelSize.y};
}

int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Letters and digits are mapped by their distance from the first one, which holds only while Key
// keeps them consecutive and in order.
Key KeyFromSdl(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    // SDL's code for keypad 0 comes after keypad 9, so this range starts at 1 and 0 needs its own
    // case below.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (keycode - SDLK_KP_1));
    switch (keycode) {
        case SDLK_KP_0: return Key::Digit0;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_F11: return Key::F11;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        default: return Key::Unknown;
    }
}

bool TranslateSdlEvent(const SDL_Event& event, const SdlEventScale& scale, InputEvent& out) {
    using T = InputEvent::Type;
    // Clears what an earlier event left in a reused object. After a false return the fields may be
    // partly filled, so they must not be read.
    out = InputEvent{};
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = T::MouseMove;
            out.position = MousePosition(event.motion.x, event.motion.y, scale);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            out.button = MouseButton(event.button.button);
            if (out.button < 0) return false;
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            out.position = MousePosition(event.button.x, event.button.y, scale);
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out.type = T::Wheel;
            // preciseY holds fractions of a notch; the whole-number y serves when it is zero. A
            // purely horizontal scroll ends as 0 and is rejected.
            out.wheel = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.wheel = -out.wheel;
            return out.wheel != 0;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.key = KeyFromSdl(event.key.keysym.sym);
            if (out.key == Key::Unknown) return false;
            out.type = event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            return true;
        case SDL_TEXTINPUT:
            out.type = T::Text;
            out.text = event.text.text;
            return !out.text.empty();
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            out.type = event.type == SDL_FINGERDOWN ? T::TouchDown
                       : event.type == SDL_FINGERUP ? T::TouchUp
                                                    : T::TouchMove;
            out.fingerId = event.tfinger.fingerId;
            out.position = FingerPosition(event.tfinger.x, event.tfinger.y, scale);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            out.type = T::Resized;
            out.position = {event.window.data1 * Ratio(scale).x, event.window.data2 * Ratio(scale).y};
            return true;
        case SDL_QUIT:
            out.type = T::Quit;
            return true;
        default:
            return false;
    }
}

}  // namespace engine
