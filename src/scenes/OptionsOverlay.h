#pragma once
// The options overlay's scene objects: the opener in the upper right corner, the menu, the
// sign-in panel and the sound panel, over a dimming background, on a canvas above every screen.
#include "engine/core/GameObject.h"

/// Builds the overlay under a root named "Options"; it keeps itself across scene loads.
engine::GameObject& BuildOptionsOverlay();
