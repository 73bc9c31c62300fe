#pragma once
// A control that reports clicks (and Return while selected) to its listeners while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

private:
    void Press();
};

}  // namespace engine
