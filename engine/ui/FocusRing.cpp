/*
 * Keeps one frame object in step with the event system's selection. Each LateUpdate hides it
 * unless a keyboard selection is on an active rect control; otherwise it creates the frame if
 * needed, moves it under that control as the last child and stretches it past the edges.
 */
#include "engine/ui/FocusRing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

GameObject* FocusRing::Mark() const {
    GameObject* mark = mark_.Get();
    return mark && mark->ActiveInHierarchy() ? mark : nullptr;
}

void FocusRing::LateUpdate() {
    EventSystem* events = EventSystem::Current();
    GameObject* target = events ? events->CurrentSelectedGameObject() : nullptr;
    const bool show = target && events->SelectedByKeyboard() && target->ActiveInHierarchy() && target->transform.isRect;
    GameObject* mark = mark_.Get();
    if (!show) {
        if (mark) mark->SetActive(false);
        return;
    }
    if (!mark) {
        mark = &GameObject::Create(MarkName, &target->transform);
        mark->transform.isRect = true;
        Image& frame = mark->AddComponent<Image>();
        frame.sprite = sprite;
        frame.color = color;
        // Otherwise the frame, lying on top, would take presses meant for the control.
        frame.raycastTarget = false;
        mark_ = mark;
    }
    Transform& control = target->transform;
    if (mark->transform.Parent() != &control) mark->transform.SetParent(&control);
    // Drawn over the control and its label.
    if (&control.GetChild(control.ChildCount() - 1) != &mark->transform) mark->transform.SetAsLastSibling();
    mark->transform.anchorMin = {0, 0};
    mark->transform.anchorMax = {1, 1};
    // With the anchors at the corners this adds to the control's size: 200 by 50 with a margin of
    // 12 gives 224 by 74.
    mark->transform.sizeDelta = {2 * margin, 2 * margin};
    mark->transform.localPosition = {0, 0, 0};
    mark->SetActive(true);
}

}  // namespace engine
