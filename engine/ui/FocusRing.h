#pragma once
// Shows which control the keyboard is on: a frame drawn over the selected control, a little
// larger than it, while the selection came from the keyboard (a tap or click hides it). The frame
// is a child of the control, so it moves, scales and hides with it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tracked.h"
#include "engine/math/Vector.h"

namespace engine {

struct Sprite;

class FocusRing : public Behaviour {
public:
    static constexpr const char* MarkName = "FocusRingMark";

    Tracked<std::shared_ptr<Sprite>> sprite;
    Tracked<Color> color = Color{1, 1, 1, 1};
    /// How far the frame stands out around the control, in its canvas units.
    Tracked<float> margin = 12;

    void LateUpdate() override;

    /// The frame now shown, or null.
    GameObject* Mark() const;

private:
    Ref<GameObject> mark_;
};

}  // namespace engine
