#pragma once
// Which UI parts each object carries, kept as components are made and destroyed, so the canvas
// tree is found without searching every component of every object.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Canvas;
class Graphic;
class RectMask;
class CanvasGroup;
class GraphicRaycaster;
class LayoutController;

struct UiSlots {
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    RectMask* mask = nullptr;
    CanvasGroup* group = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    LayoutController* layout = nullptr;
};

/// The current world's registry.
class UiRegistry {
public:
    /// Puts a component in its slot; false when the object already has one of that kind.
    template <typename T>
    static bool Attach(const GameObject& owner, T* UiSlots::*slot, T* component);
    template <typename T>
    static void Detach(const GameObject& owner, T* UiSlots::*slot, T* component);
    /// Null when the object carries no UI part.
    static const UiSlots* Find(const GameObject& owner);
    /// Changes whenever a UI part comes or goes.
    static uint64_t Version();
    /// The objects whose UI parts came or went since the last call, oldest first (they may repeat);
    /// false, with none, when a canvas came or went or too many changed to keep: look at all.
    static bool TakeChanges(std::vector<const GameObject*>& owners);
    /// Room for this many more objects with UI parts, so a large board does not grow the registry as it is built.
    static void Reserve(size_t more);
};

}  // namespace engine
