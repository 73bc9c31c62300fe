// The small UI parts whose only job is to be found in the canvas tree.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {
// Runs while the component is still being constructed. The first of a kind on an object keeps the
// slot; a later one still exists but stays out of the registry, and does not move up when the
// first is destroyed.
template <typename T>
void AttachOrWarn(T* UiSlots::*slot, T* component, const char* kind) {
    if (!UiRegistry::Attach(component->gameObject, slot, component))
        Log::Warning(std::string("A second ") + kind + " on " + component->gameObject.name + " is ignored");
}
}  // namespace

CanvasGroup::CanvasGroup() { AttachOrWarn(&UiSlots::group, this, "CanvasGroup"); }
// For a refused duplicate this does nothing, since the slot holds another component.
CanvasGroup::~CanvasGroup() { UiRegistry::Detach(gameObject, &UiSlots::group, this); }

GraphicRaycaster::GraphicRaycaster() { AttachOrWarn(&UiSlots::raycaster, this, "GraphicRaycaster"); }
GraphicRaycaster::~GraphicRaycaster() { UiRegistry::Detach(gameObject, &UiSlots::raycaster, this); }

LayoutController::LayoutController() {
    // Children take anchors and size from their parent's rectangle only when it is flagged as one.
    transform.isRect = true;
    AttachOrWarn(&UiSlots::layout, this, "layout controller");
}
LayoutController::~LayoutController() { UiRegistry::Detach(gameObject, &UiSlots::layout, this); }

RectMask::RectMask() {
    transform.isRect = true;
    AttachOrWarn(&UiSlots::mask, this, "RectMask");
}
RectMask::~RectMask() { UiRegistry::Detach(gameObject, &UiSlots::mask, this); }

}  // namespace engine
