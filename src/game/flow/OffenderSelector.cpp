/*
 * Passes a click on one suspect to the shared controller, which compares this levelId with its
 * offenderId. The controller is looked up by object name once, in Start.
 */
#include "game/flow/OffenderSelector.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/flow/OffenderController.h"

void OffenderSelector::Start() {
    if (engine::GameObject* judge = engine::GameObject::Find(OffenderController::ObjectName))
        offenderController = judge->GetComponent<OffenderController>();
    if (transform.ChildCount() > 1) {
        if (auto* button = transform.GetChild(1).gameObject.GetComponent<engine::Button>())
            button->onClick.AddListener(engine::Listener<>::Of(this, &OffenderSelector::TaskOnClick));
    }
}

void OffenderSelector::TaskOnClick() {
    engine::Log::Info("Klikam na pachatele");
    // Without a controller in the scene the click is only logged.
    if (offenderController) offenderController->CheckSelectedOffender(levelId);
}
