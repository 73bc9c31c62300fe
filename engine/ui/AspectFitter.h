#pragma once
// Keeps a rectangle at an aspect ratio inside its parent, centred: Cover fills the parent and lets
// the edges be cropped (backgrounds), Fit stays whole inside it (pictures, framed content).
#include "engine/core/Tracked.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class AspectFitter : public LayoutController {
public:
    enum class Mode { Cover, Fit };

    Tracked<Mode> mode = Mode::Cover;
    /// Width over height; 0 takes the aspect of the Image's sprite beside it.
    Tracked<float> aspectRatio = 0;

    void FitSelf(Vec2 parentSize) override;
    float ResolvedAspect() const;
};

}  // namespace engine
