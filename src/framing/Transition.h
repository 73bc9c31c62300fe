#pragma once
// A fade cover drawn by a sprite renderer in the world, scaled to the camera's view. Its sprite is
// one world unit square.
#include "engine/core/Ref.h"
#include "framing/CoverFade.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Orvane::Transition {

class Transition : public CoverFade {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Camera> cameraMain;

    void Awake() override;

private:
    bool FindCover() override;
    void FitCover() override;
    void SetCoverColor(engine::Color color) override;
    void SetCoverEnabled(bool enabled) override;
    engine::Tween TweenCoverColor(engine::Color to, float duration) override;
};

}  // namespace Orvane::Transition
