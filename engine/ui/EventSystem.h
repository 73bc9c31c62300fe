#pragma once
// The scene's UI input: which control is selected, pointer presses, releases and clicks on the
// topmost UI element under the pointer (screen-space canvases first, then world-space ones), drags
// to the element that took the press (every finger on its own), keyboard navigation (Tab and
// Shift+Tab in reading order or along an explicit chain, arrows to the nearest control that way; the
// first key selects the first control), Return or Space to submit, and typing into the focused text
// field. Only controls a click could reach take part: what a dialog covers is out of reach.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/services/TextEntry.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class Graphic;
class InputState;
class Selectable;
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
    /// Whether the object is on screen and nothing that takes the pointer covers its centre (a
    /// click there lands on it, one of its children, or nothing at all).
    bool Reaches(const GameObject& object) const;
    /// The selection came from the keyboard (not from a pointer press), so it should be shown.
    bool SelectedByKeyboard() const { return byKeyboard_; }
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
    /// Tells the platform's own field where the text fields a tap would reach are.
    void OfferTextFields();
    /// Tab, Shift+Tab and the arrows; true when one was pressed.
    bool Navigate(const InputState& input, GameObject* selected);
    /// Where Tab (or Shift+Tab) goes from a control; null when nowhere.
    Selectable* TabTarget(Selectable& current, bool back) const;
    /// Reachable, interactable controls in reading order (top to bottom, then left to right).
    std::vector<Selectable*> ReadingOrder() const;
    void SelectByKeyboard(Selectable& target);
    void UpdateHover(GameObject* over, const PointerEventData& data);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool byKeyboard_ = false;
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
    mutable std::vector<RaycastResult> hitsAtCentre_;
    std::vector<TextEntryRequest> offeredFields_, reachableFields_;
};

}  // namespace engine
