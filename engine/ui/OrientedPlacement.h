#pragma once
// Places a rectangle by one of two designs, chosen by its parent's shape: one for a parent wider
// than tall (or square), one for a parent taller than wide. A turned tablet or a resized window
// switches between them on the same frame.
#include "engine/core/Tracked.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class OrientedPlacement : public LayoutController {
public:
    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 position;
        Vec2 size{100, 100};
        bool operator==(const Placement&) const = default;
    };

    Tracked<Placement> landscape, portrait;

    /// The rectangle's current placement.
    static Placement Of(const Transform& t) { return {t.anchorMin, t.anchorMax, t.pivot, t.localPosition->XY(), t.sizeDelta}; }

    void FitSelf(Vec2 parentSize) override;
};

}  // namespace engine
