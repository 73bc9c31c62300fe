#pragma once
// Scene pieces of the framing components: a safe frame with its four strips, and a world-space
// fade cover over everything, both centred on the camera's view.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace Orvane::SafeFrame {
class SafeFrame;
}

namespace FramingKit {

/// Sorting orders above the scene's sprites: the strips, then the fade cover over them.
inline constexpr int StripsSortingOrder = 900;
inline constexpr int CoverSortingOrder = 1000;

/// "SafeFrame" with its strips "Strip Top", "Strip Bottom", "Strip Left" and "Strip Right", each a
/// one-unit white bar standing on the frame's edge and turned to face outward.
Orvane::SafeFrame::SafeFrame& AddSafeFrame(engine::Color stripsColor, bool stripsVisible = true,
                                           engine::Vec3 centre = {});

}  // namespace FramingKit
