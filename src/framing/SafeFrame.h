#pragma once
// Keeps a scene designed for one aspect ratio whole on any screen without touching the camera:
// every frame it finds the largest rectangle of the project's ratio inside the camera's view, lays
// the four strips over the rest, and gives the factor that fits project-sized content inside it.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framing/Strip.h"

namespace engine {
class Camera;
}

namespace Orvane::SafeFrame {

class SafeFrame : public engine::Behaviour {
public:
    enum class Aspect { NotDetectedYet = 0, CameraEquals = 1, CameraIsWider = 2, CameraIsNarrower = 3 };

    static constexpr const char* version = "2.0";

    /// The design ratio, width by height.
    engine::Vec2 projectAspectRatio{16, 9};
    /// Empty: the first camera found.
    engine::Ref<engine::Camera> cameraTarget;
    engine::Color stripsColorPlay = engine::Color::Black();
    bool stripsVisiblePlay = true;

    /// The camera's visible area in world units.
    engine::Vec2 CameraDimensions() const { return cameraDimensions_; }
    engine::Vec2 SafeFrameDimensions() const { return safeFrameDimensions_; }
    /// Uniform scale that fits content laid out for the camera's full height inside the frame.
    float Scale() const;
    Aspect GetAspect() const { return aspect_; }
    /// The strips by location, as found when the frame woke.
    const std::map<Strip::Location, engine::Ref<Strip>>& Strips() const { return strip_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Recompute();
    void CompareAspects(engine::Camera& camera);
    void PlaceStrips();

    engine::Vec2 cameraDimensions_;
    engine::Vec2 safeFrameDimensions_;
    std::map<Strip::Location, engine::Ref<Strip>> strip_;
    Aspect aspect_ = Aspect::NotDetectedYet;
    float cameraAspect_ = 0;
};

}  // namespace Orvane::SafeFrame
