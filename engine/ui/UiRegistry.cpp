/*
 * Keeps, per world, a map from each object to the UI parts it carries. A successful attach or
 * detach raises the version and logs the owner, so a reader compares Version first and, when it
 * differs, calls TakeChanges to patch just those objects. A canvas coming or going gives up the
 * log instead, and the reader must look at everything again.
 */
#include "engine/ui/UiRegistry.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ChangeLog.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Registry {
    // Its entries in the object storage, as the parts are: a board's labels take no allocation each.
    StorageMap<const GameObject*, UiSlots> slots;
    uint64_t version = 1;
    ChangeLog<const GameObject*> changes;  // since the last TakeChanges
};

Registry& TheRegistry() { return World::Current().Local<Registry>(); }

void NoteChange(Registry& r, const GameObject& owner, bool canvas) {
    ++r.version;
    if (canvas) {
        r.changes.Lose();  // a canvas coming or going changes which trees there are
    } else {
        r.changes.Record(&owner);
    }
}

bool IsEmpty(const UiSlots& s) { return !s.canvas && !s.graphic && !s.mask && !s.group && !s.raycaster && !s.layout; }
}  // namespace

template <typename T>
bool UiRegistry::Attach(const GameObject& owner, T* UiSlots::*slot, T* component) {
    Registry& r = TheRegistry();
    // Makes an empty entry for a new object. A refusal below leaves none behind, as a taken slot
    // means the entry was there already.
    UiSlots& slots = r.slots[&owner];
    if (slots.*slot) return false;
    slots.*slot = component;
    NoteChange(r, owner, std::is_same_v<T, Canvas>);
    return true;
}

template <typename T>
void UiRegistry::Detach(const GameObject& owner, T* UiSlots::*slot, T* component) {
    Registry& r = TheRegistry();
    auto it = r.slots.find(&owner);
    // A duplicate that Attach refused is not the one in the slot, so its destruction must not
    // clear the first one's place.
    if (it == r.slots.end() || it->second.*slot != component) return;
    it->second.*slot = nullptr;
    // Ends the life of the entry, so pointers from Find must not be kept across a detach.
    if (IsEmpty(it->second)) r.slots.erase(it);
    NoteChange(r, owner, std::is_same_v<T, Canvas>);
}

const UiSlots* UiRegistry::Find(const GameObject& owner) {
    const Registry& r = TheRegistry();
    auto it = r.slots.find(&owner);
    return it == r.slots.end() ? nullptr : &it->second;
}

uint64_t UiRegistry::Version() { return TheRegistry().version; }

bool UiRegistry::TakeChanges(std::vector<const GameObject*>& owners) {
    return TheRegistry().changes.Take(owners);
}

void UiRegistry::Reserve(size_t more) {
    Registry& r = TheRegistry();
    // reserve takes a total: with 40 objects held and 100 more to come, it asks for 140.
    r.slots.reserve(r.slots.size() + more);
}

// The templates are defined in this file, so other files link against these instances; a new kind
// of slot needs a line in both groups and a term in IsEmpty.
template bool UiRegistry::Attach(const GameObject&, Canvas* UiSlots::*, Canvas*);
template bool UiRegistry::Attach(const GameObject&, Graphic* UiSlots::*, Graphic*);
template bool UiRegistry::Attach(const GameObject&, RectMask* UiSlots::*, RectMask*);
template bool UiRegistry::Attach(const GameObject&, CanvasGroup* UiSlots::*, CanvasGroup*);
template bool UiRegistry::Attach(const GameObject&, GraphicRaycaster* UiSlots::*, GraphicRaycaster*);
template bool UiRegistry::Attach(const GameObject&, LayoutController* UiSlots::*, LayoutController*);
template void UiRegistry::Detach(const GameObject&, Canvas* UiSlots::*, Canvas*);
template void UiRegistry::Detach(const GameObject&, Graphic* UiSlots::*, Graphic*);
template void UiRegistry::Detach(const GameObject&, RectMask* UiSlots::*, RectMask*);
template void UiRegistry::Detach(const GameObject&, CanvasGroup* UiSlots::*, CanvasGroup*);
template void UiRegistry::Detach(const GameObject&, GraphicRaycaster* UiSlots::*, GraphicRaycaster*);
template void UiRegistry::Detach(const GameObject&, LayoutController* UiSlots::*, LayoutController*);

}  // namespace engine
