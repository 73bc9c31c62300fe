/*
 * Feeds hand-filled SDL_Event structs through TranslateSdlEvent with one fixed scale and compares
 * the resulting InputEvent, or expects the event to be refused. The Translate helper carries both
 * outcomes, so a case sets the event type, fills the fields belonging to that type and checks what
 * comes back. Positions are expected in pixels with y growing upwards, while SDL counts window
 * coordinates from the top.
 */
#include <gtest/gtest.h>

// The test builds SDL events by hand; the translation itself needs no window.
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/platform/sdl/SdlEvents.h"

using namespace engine;

namespace {

// A high-DPI window: 640 × 360 in window coordinates, 1280 × 720 pixels.
const SdlEventScale kScale{{640, 360}, {1280, 720}};

// The kept flag is checked with a non-fatal expectation, so the caller still gets an event after a
// mismatch. Calls that expect a refusal ignore the returned event.
InputEvent Translate(const SDL_Event& e, bool expectKept = true) {
    InputEvent out;
    EXPECT_EQ(TranslateSdlEvent(e, kScale, out), expectKept) << "event type " << e.type;
    return out;
}

TEST(SdlEvents, MouseIsScaledToPixelsWithTheOriginAtTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    InputEvent move = Translate(e);
    EXPECT_EQ(move.type, InputEvent::Type::MouseMove);
    // The pixel size is twice the window size, so (100, 50) becomes (200, 100) from the top.
    // Counted from the bottom, the top row has index 719, which gives y = 619.
    EXPECT_EQ(move.position, (Vec2{200, 719 - 100}));

    // SDL_Event is a union, so it is cleared to keep the motion values from being read as button
    // fields.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 0;
    e.button.y = 0;
    InputEvent down = Translate(e);
    EXPECT_EQ(down.type, InputEvent::Type::MouseDown);
    // The engine numbers right as 1 and middle as 2, whereas SDL has middle as 2 and right as 3.
    EXPECT_EQ(down.button, 1);
    EXPECT_EQ(down.position, (Vec2{0, 719}));
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_MIDDLE;
    EXPECT_EQ(Translate(e).button, 2);
    e.button.button = SDL_BUTTON_X1;
    Translate(e, false);

    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    // The precise value must win over the whole step in y, or the result would be 1.
    e.wheel.preciseY = 1.5f;
    EXPECT_FLOAT_EQ(Translate(e).wheel, 1.5f);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_FLOAT_EQ(Translate(e).wheel, -1.5f);
}

TEST(SdlEvents, SyntheticDuplicatesOfTouchAndMouseAreDropped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it made from a touch with this id. The finger event reports the same
    // gesture, so keeping both would count it twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Translate(e, false);
    e.type = SDL_MOUSEMOTION;
    e.motion.which = SDL_TOUCH_MOUSEID;
    Translate(e, false);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = SDL_TOUCH_MOUSEID;
    e.wheel.y = 1;
    Translate(e, false);

    e = {};
    e.type = SDL_FINGERDOWN;
    // The reverse case: a finger event that SDL made from the mouse.
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Translate(e, false);

    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    const struct {
        Uint32 sdl;
        InputEvent::Type engine;
    } phases[] = {{SDL_FINGERDOWN, InputEvent::Type::TouchDown},
                  {SDL_FINGERMOTION, InputEvent::Type::TouchMove},
                  {SDL_FINGERUP, InputEvent::Type::TouchUp}};
    for (const auto& phase : phases) {
        e.type = phase.sdl;
        InputEvent touch = Translate(e);
        EXPECT_EQ(touch.type, phase.engine);
        EXPECT_EQ(touch.fingerId, 3);
        // Finger positions are fractions of the window: 0.25 * 1280 = 320, and 0.25 * 720 = 180
        // from the top, so 720 - 180 = 540. Unlike the mouse, no pixel is taken off the height.
        EXPECT_EQ(touch.position, (Vec2{320, 540}));
    }
}

TEST(SdlEvents, KeysTextQuitAndResize) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    const struct {
        SDL_Keycode sdl;
        Key key;
    } keys[] = {{SDLK_a, Key::A},           {SDLK_z, Key::Z},         {SDLK_0, Key::Digit0},
                {SDLK_KP_7, Key::Digit7},   {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
                {SDLK_BACKSPACE, Key::Backspace}, {SDLK_ESCAPE, Key::Escape}, {SDLK_F11, Key::F11},
                {SDLK_LEFT, Key::Left},     {SDLK_TAB, Key::Tab}};
    for (const auto& k : keys) {
        e.key.keysym.sym = k.sdl;
        EXPECT_EQ(Translate(e).key, k.key) << k.sdl;
    }
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_SPACE;
    InputEvent up = Translate(e);
    EXPECT_EQ(up.type, InputEvent::Type::KeyUp);
    EXPECT_EQ(up.key, Key::Space);
    // F1 has no engine key and must be refused, although F11 is mapped.
    e.key.keysym.sym = SDLK_F1;
    Translate(e, false);

    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "ž");
    InputEvent text = Translate(e);
    EXPECT_EQ(text.type, InputEvent::Type::Text);
    EXPECT_EQ(text.text, "ž");

    e = {};
    e.type = SDL_QUIT;
    EXPECT_EQ(Translate(e).type, InputEvent::Type::Quit);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 800;
    e.window.data2 = 600;
    InputEvent resized = Translate(e);
    EXPECT_EQ(resized.type, InputEvent::Type::Resized);
    // The new size arrives in window coordinates and is doubled by kScale's ratio. It travels in
    // the position field, but as a size it is not flipped.
    EXPECT_EQ(resized.position, (Vec2{1600, 1200}));
    e.window.event = SDL_WINDOWEVENT_MOVED;
    Translate(e, false);
}

}  // namespace
