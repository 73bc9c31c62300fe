#pragma once
// Fades and locks a whole UI subtree: its alpha multiplies every graphic below it, and it can
// make the controls below it non-interactable or transparent to the pointer.
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    Tracked<float> alpha = 1;
    Tracked<bool> interactable = true;
    Tracked<bool> blocksRaycasts = true;
};

}  // namespace engine
