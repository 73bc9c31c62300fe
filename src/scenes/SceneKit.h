#pragma once
// What every scene builder adds: the main camera, the transition canvas the fade-and-load step
// covers the screen with, and the shared sound objects found by name.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace SceneKit {

/// Reference resolution of every screen canvas.
inline constexpr engine::Vec2 ReferenceResolution{1920, 1080};

/// "Main Camera", tagged as the main camera, orthographic over the reference screen.
engine::GameObject& AddMainCamera(engine::Color background);
/// "Canvas_Transition": the cover the fade-and-load step plays.
engine::GameObject& AddTransitionCanvas();
/// "ButtonAudio" with its audio source.
engine::GameObject& AddButtonAudio();
/// "SpeakingZumi" with the narrator's audio source.
engine::GameObject& AddSpeakingZumi();

}  // namespace SceneKit
