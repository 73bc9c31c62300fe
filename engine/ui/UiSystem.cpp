/*
 * Passes input to the current event system and, on each advance, refreshes the controls Selectable
 * lists. With no event system, input goes undelivered and no UI hit is reported.
 */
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
    const std::vector<Selectable*> enabled = Selectable::AllSelectables();
    // Held as Refs, so a control destroyed by an earlier one's update is skipped.
    snapshot_.assign(enabled.begin(), enabled.end());
    for (const Ref<Selectable>& s : snapshot_)
        if (Selectable* selectable = s.Get()) selectable->UpdateVisualState();
}

}  // namespace engine
