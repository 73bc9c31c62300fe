#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {

void UiSystem::DeliverInput(World& world) {
    if (EventSystem* events = EventSystem::Current()) events->Process(world);
}

bool UiSystem::RaycastUi(World&, Vec2 screenPoint) {
    const EventSystem* events = EventSystem::Current();
    return events && !events->RaycastAll(screenPoint).empty();
}

void UiSystem::Advance(World&, double, double) {
    snapshot_.assign(Selectable::AllSelectables().begin(), Selectable::AllSelectables().end());
    for (const Ref<Selectable>& s : snapshot_)
        if (Selectable* selectable = s.Get()) selectable->UpdateVisualState();
}

}  // namespace engine
