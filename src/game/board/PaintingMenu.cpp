/*
 * Switches the painting canvas through its CanvasGroup at once: ShowUpState makes it visible and
 * responsive, any other state hides it and lets pointers through.
 */
#include "game/board/PaintingMenu.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void PaintingMenu::Play(const char* state) {
    engine::GameObject* canvas = engine::GameObject::Find(ObjectName);
    auto* group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    const bool shown = std::string_view(state) == ShowUpState;
    group->alpha = shown ? 1.f : 0.f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}
