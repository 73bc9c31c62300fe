#pragma once
// Scales a screen-space canvas: canvas units stay the reference resolution's, matched to the
// screen's width, height or a blend of both, or to its shorter side (the same design reads on a
// landscape and a portrait screen). A floor in millimetres per unit on the real screen keeps
// controls a finger's size on small screens.
#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ScaleWithShorterSide };

    Tracked<ScaleMode> uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Tracked<Vec2> referenceResolution = Vec2{1920, 1080};
    /// 0 matches the width, 1 the height; between blends them logarithmically.
    Tracked<float> matchWidthOrHeight = 1;
    Tracked<float> scaleFactor = 1;  // ConstantPixelSize
    /// ScaleWithShorterSide: a canvas unit is at least this long on the real screen.
    Tracked<float> minMillimetresPerUnit = 0;

    float ScaleFactor(Vec2i screen, float pixelsPerMillimetre = 0) const {
        if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution->x <= 0 || referenceResolution->y <= 0)
            return scaleFactor > 0 ? scaleFactor.Get() : 1;
        if (screen.x <= 0 || screen.y <= 0) return 1;
        if (uiScaleMode == ScaleMode::ScaleWithShorterSide) {
            const float bySide = static_cast<float>(std::min(screen.x, screen.y)) /
                                 std::min(referenceResolution->x, referenceResolution->y);
            return std::max(bySide, minMillimetresPerUnit * pixelsPerMillimetre);
        }
        const float logWidth = std::log2(screen.x / referenceResolution->x);
        const float logHeight = std::log2(screen.y / referenceResolution->y);
        return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
    }
};

}  // namespace engine
