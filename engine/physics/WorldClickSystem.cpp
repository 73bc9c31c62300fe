/*
 * Turns a press and release of button 0 on the same collider into OnMouseUpAsButton calls. The
 * press is kept in pressed_ across frames; the release takes it out and looks under the pointer
 * again.
 */
#include "engine/physics/WorldClickSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace engine {

BoxCollider2D* WorldClickSystem::ColliderUnderPointer(World& world) const {
    const Vec2 pointer = world.Input().MousePosition();
    Camera* camera = Camera::Main();
    if (!camera || world.IsPointerOverUi(pointer)) return nullptr;
    return BoxCollider2D::TopmostAt(camera->ScreenToWorldPoint(Vec3(pointer)).XY());
}

void WorldClickSystem::DeliverInput(World& world) {
    const InputState& input = world.Input();
    // Down is handled before up, so a click that fits in one frame still counts.
    if (input.GetMouseButtonDown(0)) pressed_ = ColliderUnderPointer(world);
    if (!input.GetMouseButtonUp(0)) return;
    auto* pressed = static_cast<BoxCollider2D*>(pressed_.Get());
    pressed_.Reset();
    if (!pressed || pressed != ColliderUnderPointer(world)) return;
    Ref<GameObject> target(&pressed->gameObject);
    for (Behaviour* b : target->GetComponents<Behaviour>()) {
        // A handler may destroy the object or disable a later behaviour, so both are checked
        // before each call.
        if (!target) break;
        if (b->IsActiveAndEnabled()) b->OnMouseUpAsButton();
    }
}

}  // namespace engine
