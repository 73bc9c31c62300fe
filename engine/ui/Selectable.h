#pragma once
// A control the player can use: interactable or not, tinted by its state (normal, hovered,
// pressed, selected, disabled), and a place in the up/down navigation between controls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable;

struct Navigation {
    enum class Mode { None, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    /// The graphic that shows the state (the image on the same object when left empty).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Navigation navigation;

    /// Interactable, and no canvas group above it forbids interaction.
    bool IsInteractable() const;
    /// Nearest control above or below on the screen (or the explicit neighbour); null when none.
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    /// Nearest control to the left or right on the screen; null when none (or when the
    /// navigation is explicit: an explicit chain runs up and down only).
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    /// Makes this the event system's selected object.
    void Select();
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    /// Every enabled control, in the order they were enabled.
    static std::vector<Selectable*> AllSelectables();
    /// Applies the state tint (and whatever a control shows of its state); once a frame.
    virtual void UpdateVisualState();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    bool IsSelected() const;

private:
    /// The candidate most in the direction (screen pixels, y up) and nearest.
    Selectable* FindInDirection(Vec2 direction) const;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
