#pragma once
// An on/off control: a click flips it, listeners hear the new value, and its checkmark graphic
// shows only while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// The checkmark.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Tells the listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void UpdateVisualState() override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

private:
    void Flip();
    bool isOn_ = true;
};

}  // namespace engine
