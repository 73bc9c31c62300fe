#pragma once
// Scales a screen-space canvas: canvas units stay the reference resolution's, matched to the
// screen's width, height or a blend of both.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    /// 0 matches the width, 1 the height; between blends them logarithmically.
    float matchWidthOrHeight = 1;
    float scaleFactor = 1;  // ConstantPixelSize

    float ScaleFactor(Vec2i screen) const {
        if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
            return scaleFactor > 0 ? scaleFactor : 1;
        if (screen.x <= 0 || screen.y <= 0) return 1;
        const float logWidth = std::log2(screen.x / referenceResolution.x);
        const float logHeight = std::log2(screen.y / referenceResolution.y);
        return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
    }
};

}  // namespace engine
