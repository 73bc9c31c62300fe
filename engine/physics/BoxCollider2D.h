#pragma once
// A rectangle in the world that receives clicks ("released over me" when press and release hit it).
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class BoxCollider2D : public Behaviour {
public:
    Vec2 size{1, 1};
    Vec2 offset;

    bool OverlapPoint(Vec2 world) const;
    /// The current world's collider under a world point: highest sprite sorting order first, then the latest made.
    static BoxCollider2D* TopmostAt(Vec2 world);
    /// Room for this many more enabled colliders, so a large board does not grow the list as it is built.
    static void Reserve(size_t more);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
