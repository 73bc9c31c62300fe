#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
EnabledList<EventSystem>& EnabledSystems() { return World::Current().Local<EnabledList<EventSystem>>(); }

GameObject* ParentOf(GameObject* o) { return o && o->transform.Parent() ? &o->transform.Parent()->gameObject : nullptr; }

bool IsInChain(GameObject* object, GameObject* leaf) {
    for (GameObject* o = leaf; o; o = ParentOf(o))
        if (o == object) return true;
    return false;
}
}  // namespace

EventSystem* EventSystem::Current() {
    return EnabledSystems().Last();
}

void EventSystem::OnEnable() { EnabledSystems().Add(*this); }

void EventSystem::OnDisable() { EnabledSystems().Remove(*this); }

void EventSystem::Start() {
    if (GameObject* first = firstSelectedGameObject.Get(); first && !selected_) SetSelectedGameObject(first);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting_ || selected_.Get() == object) return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    selected_ = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(World::Current().Input().MousePosition()).empty();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) const {
    World& world = World::Current();
    const Vec2i screen = world.ScreenSize();
    std::vector<const CanvasTree*> order;
    for (const CanvasTree& tree : UiTree::Canvases(world)) {
        const GraphicRaycaster* raycaster = tree.nodes.front().slots.raycaster;
        if (tree.canvas->IsActiveAndEnabled() && raycaster && raycaster->IsActiveAndEnabled()) order.push_back(&tree);
    }
    // Screen-space canvases first, the highest sorting order (then the latest in the hierarchy) on top.
    std::stable_sort(order.begin(), order.end(), [](const CanvasTree* a, const CanvasTree* b) {
        const bool aScreen = a->canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bScreen = b->canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aScreen != bScreen) return aScreen;
        if (a->canvas->sortingOrder != b->canvas->sortingOrder) return a->canvas->sortingOrder > b->canvas->sortingOrder;
        return a->treeOrder > b->treeOrder;
    });
    for (const CanvasTree* tree : order) {
        Vec2 point = screenPoint;
        if (tree->canvas->renderMode == RenderMode::WorldSpace) {
            const Camera* camera = tree->canvas->EventCamera();
            if (!camera || !camera->PixelRect().Contains(screenPoint)) continue;
            point = camera->ScreenToWorldPoint(Vec3(screenPoint)).XY();
        }
        UiTree::LayOut(*tree, screen, frames_);
        hits_.clear();
        UiTree::Raycast(*tree, frames_, point, hits_);
        for (Graphic* g : hits_) results.push_back({&g->gameObject, g, tree->canvas});
    }
}

void EventSystem::Process(World& world) {
    ProcessPointer(world);
    ProcessOtherFingers(world);
    ProcessKeys(world);
}

void EventSystem::UpdateHover(GameObject* over, const PointerEventData& data) {
    GameObject* old = hovered_.Get();
    if (old == over) return;
    hovered_ = over;
    // Leave what is no longer under the pointer, enter what newly is (nearest first).
    for (GameObject* o = old; o; o = ParentOf(o))
        if (!IsInChain(o, over)) Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (GameObject* o = over; o; o = ParentOf(o))
        if (!IsInChain(o, old)) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPointer(World& world) {
    const InputState& input = world.Input();
    PointerEventData data;
    data.position = input.MousePosition();
    data.pressPosition = pressPosition_;
    data.pointerPress = pressed_;
    pointerResults_.clear();
    RaycastAll(data.position, pointerResults_);
    GameObject* over = pointerResults_.empty() ? nullptr : pointerResults_.front().gameObject;
    UpdateHover(over, data);

    if (input.GetMouseButtonDown(0)) {
        pressPosition_ = data.pressPosition = data.position;
        if (HandlerObject<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
        GameObject* down = HandlerObject<IPointerDownHandler>(over);
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        clickTarget_ = HandlerObject<IPointerClickHandler>(over);
        pressed_ = down ? down : clickTarget_.Get();
        dragTarget_ = HandlerObject<IDragHandler>(over);
        dragPosition_ = data.position;
    } else if (dragTarget_ && data.position != dragPosition_ && (input.GetMouseButton(0) || input.GetMouseButtonUp(0))) {
        dragPosition_ = data.position;
        Execute<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
    if (input.GetMouseButtonUp(0)) {
        data.pointerPress = pressed_;
        Execute<IPointerUpHandler>(pressed_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clicked = clickTarget_.Get();
        if (clicked && HandlerObject<IPointerClickHandler>(over) == clicked)
            Execute<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        pressed_.Reset();
        clickTarget_.Reset();
        dragTarget_.Reset();
    }
}

void EventSystem::ProcessOtherFingers(World& world) {
    const InputState& input = world.Input();
    static std::vector<RaycastResult> results;
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == input.MouseFinger()) continue;
        PointerEventData data;
        data.position = touch.position;
        if (touch.phase == TouchPhase::Began) {
            results.clear();
            RaycastAll(touch.position, results);
            GameObject* over = results.empty() ? nullptr : results.front().gameObject;
            GameObject* down = HandlerObject<IPointerDownHandler>(over);
            fingers_[touch.fingerId] = {down, HandlerObject<IDragHandler>(over), touch.position};
            data.pressPosition = touch.position;
            data.pointerPress = down;
            Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            continue;
        }
        auto finger = fingers_.find(touch.fingerId);
        if (finger == fingers_.end()) continue;
        const FingerPress press = finger->second;
        data.pressPosition = press.pressPosition;
        data.pointerPress = press.pressed;
        if (touch.deltaPosition != Vec2{})
            Execute<IDragHandler>(press.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            fingers_.erase(touch.fingerId);
            Execute<IPointerUpHandler>(press.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
    }
}

void EventSystem::ProcessKeys(World& world) {
    const InputState& input = world.Input();
    GameObject* selected = selected_.Get();
    if (selected && !selected->ActiveInHierarchy()) selected = nullptr;
    if (!selected) return;
    if (auto* field = selected->GetComponent<InputField>(); field && field->IsFocused()) {
        field->ProcessKeyboard(input);
        return;
    }
    if (sendNavigationEvents) {
        if (auto* selectable = selected->GetComponent<Selectable>()) {
            Selectable* target = nullptr;
            if (input.GetKeyDown(Key::Up)) target = selectable->FindSelectableOnUp();
            else if (input.GetKeyDown(Key::Down)) target = selectable->FindSelectableOnDown();
            if (target) {
                SetSelectedGameObject(&target->gameObject);
                return;
            }
        }
        if (input.GetKeyDown(Key::Return)) Execute<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); });
    }
}

}  // namespace engine
