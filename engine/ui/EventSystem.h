#pragma once
// The scene's UI input: which control is selected, pointer presses, releases and clicks on the
// topmost UI element under the pointer (screen-space canvases first, then world-space ones), drags
// to the element that took the press (every finger on its own), Up/Down navigation, Return to submit, and typing into the
// focused text field.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public Behaviour {
public:
    /// The current world's event system enabled last; null when there is none.
    static EventSystem* Current();

    /// Selected when the event system starts.
    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    /// Tells the old selection it lost it and the new one it has it (null clears).
    void SetSelectedGameObject(GameObject* object);
    /// A UI element that takes the pointer is under the mouse.
    bool IsPointerOverGameObject() const;
    /// UI elements that take the pointer at a screen point (pixels, y up), topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) const;

    /// Frame step 4.
    void Process(World& world);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(World& world);
    /// Fingers beside the one that drives the mouse: each presses, drags and releases on its own.
    void ProcessOtherFingers(World& world);
    void ProcessKeys(World& world);
    void UpdateHover(GameObject* over, const PointerEventData& data);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;       // took the pointer-down
    Ref<GameObject> clickTarget_;   // would take the click
    Ref<GameObject> dragTarget_;    // takes the drags of this press
    Vec2 dragPosition_;             // where the last drag event left the pointer
    struct FingerPress {
        Ref<GameObject> pressed, dragTarget;
        Vec2 pressPosition;
    };
    std::map<int64_t, FingerPress> fingers_;  // the other fingers that are down, by id
    Vec2 pressPosition_;
    // Scratch kept between frames for its storage.
    mutable std::vector<NodeFrame> frames_;
    mutable std::vector<Graphic*> hits_;
    std::vector<RaycastResult> pointerResults_;
};

}  // namespace engine
