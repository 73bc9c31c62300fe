#pragma once
// SDL events to the engine's input events: positions to screen pixels with the origin at the
// bottom-left, keys to engine keys, SDL's synthetic mouse-from-touch and touch-from-mouse
// duplicates dropped (the engine lets the first touch drive the mouse itself).
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

/// The window's size in window coordinates and in real pixels (they differ on high-DPI screens).
struct SdlEventScale {
    Vec2i windowSize;
    Vec2i pixelSize;
};

/// False when the event means nothing to the engine or is a synthetic duplicate. Mouse positions
/// are pixel indices (the top row is pixelSize.y − 1); a Resized event carries the new size in
/// pixels as its position.
bool TranslateSdlEvent(const SDL_Event& event, const SdlEventScale& scale, InputEvent& out);

/// The engine key for an SDL key code; Key::Unknown for keys the engine does not name.
Key KeyFromSdl(int keycode);

}  // namespace engine
