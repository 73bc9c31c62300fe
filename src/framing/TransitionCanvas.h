#pragma once
// A fade cover drawn by a UI image, sized by its canvas.
#include "engine/core/Ref.h"
#include "framing/CoverFade.h"

namespace engine {
class Image;
}

namespace Orvane::Transition {

class TransitionCanvas : public CoverFade {
public:
    engine::Ref<engine::Image> image;

    void Awake() override;

private:
    bool FindCover() override;
    void SetCoverColor(engine::Color color) override;
    void SetCoverEnabled(bool enabled) override;
    engine::Tween TweenCoverColor(engine::Color to, float duration) override;
};

}  // namespace Orvane::Transition
