/*
 * On Escape, finds the last usable back control in the scenes and invokes its click listeners, as
 * a tap would. The search walks active objects, parents before children and siblings in order,
 * through each scene in turn. A press does nothing here while the options overlay is in a state
 * other than closed.
 */
#include "game/flow/EscapeKey.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "options/Options.h"

namespace {

void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    // An inactive object keeps its whole subtree out of the search.
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (size_t i = 0; i < object.transform.ChildCount(); ++i) Walk(object.transform.GetChild(i).gameObject, visit);
}

}  // namespace

engine::GameObject* EscapeKey::CurrentTarget() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return nullptr;
    engine::GameObject* target = nullptr;
    for (const auto& scene : engine::World::Current().Tree().Scenes()) {
        for (auto& root : scene->Roots()) {
            Walk(*root, [&](engine::GameObject& object) {
                auto* button = object.GetComponent<engine::Button>();
                // A match replaces the one before it, so the last in walk order wins.
                if (object.GetComponent<EscapeTarget>() && button && button->IsInteractable() && events->Reaches(object))
                    target = &object;
            });
        }
    }
    return target;
}

void EscapeKey::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    const Orvane::Options::Options* overlay = Orvane::Options::Options::Instance();
    if (overlay && overlay->State() != Orvane::Options::MenuState::Closed) return;  // the overlay goes back itself
    // CurrentTarget returns objects that have a button, so the button needs no second check.
    if (engine::GameObject* target = CurrentTarget()) target->GetComponent<engine::Button>()->onClick.Invoke();
}
