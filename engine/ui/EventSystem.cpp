/*
 * Turns a frame's pointer, touch and key input into calls on UI handlers, and keeps the one
 * selected object that the keys act on. Process runs the steps in order: the pointer and the other
 * fingers may change the selection, the keys then go to whatever is selected, and the text fields
 * are offered last, as those steps left them. RaycastAll lies under pointer, fingers and keyboard
 * alike, since Reaches uses it to tell whether a control can be got at. Targets are held between
 * frames as references that are read again before each use, because handlers may destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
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

// The leaf counts as part of its own chain, and a null leaf has an empty chain, so the answer is
// then false.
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

void EventSystem::OnDisable() {
    EnabledSystems().Remove(*this);
    // What this one offered is gone with it.
    if (!offeredFields_.empty()) Services::Entry().Offer({});
    // Forgotten here so that, once enabled again, the first OfferTextFields finds a difference and
    // offers the fields anew.
    offeredFields_.clear();
}

void EventSystem::Start() {
    // A selection made before Start wins over the configured first object.
    if (GameObject* first = firstSelectedGameObject.Get(); first && !selected_) SetSelectedGameObject(first);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // While the handlers below run, selecting_ turns away any selection they try to make, so a
    // change is never nested in another. Selecting what is already selected sends nothing.
    if (selecting_ || selected_.Get() == object) return;
    selecting_ = true;
    byKeyboard_ = false;  // SelectByKeyboard says otherwise after this
    GameObject* old = selected_.Get();
    selected_ = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have destroyed the new object. The reference then no longer yields it, and
    // the raw pointer must not be used.
    if (selected_.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const {
    // Casts afresh at the current mouse position, so the answer doesn't depend on whether Process
    // has run this frame.
    return !RaycastAll(World::Current().Input().MousePosition()).empty();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

// Appends to results without clearing them, so a caller that reuses a buffer empties it first.
// Canvases are taken from the top down, which is why callers treat the front result as the object
// under the point.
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
        // With screen canvases of order 0 and 5 and a world canvas of order 9, the result is
        // screen 5, screen 0, world 9: the mode outranks the order.
        if (aScreen != bScreen) return aScreen;
        if (a->canvas->sortingOrder != b->canvas->sortingOrder) return a->canvas->sortingOrder > b->canvas->sortingOrder;
        return a->treeOrder > b->treeOrder;
    });
    for (const CanvasTree* tree : order) {
        Vec2 point = screenPoint;
        if (tree->canvas->renderMode == RenderMode::WorldSpace) {
            const Camera* camera = tree->canvas->EventCamera();
            // Without a camera, or with the point outside the camera's part of the screen, a world
            // canvas can't be hit.
            if (!camera || !camera->PixelRect().Contains(screenPoint)) continue;
            point = camera->ScreenToWorldPoint(Vec3(screenPoint)).XY();
        }
        // frames_ and hits_ are scratch shared by all canvases, so each canvas's hits are copied
        // to results before the next one is laid out.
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
    OfferTextFields();
}

void EventSystem::OfferTextFields() {
    TextEntry& entry = Services::Entry();
    if (!entry.IsPresent()) return;
    reachableFields_.clear();
    for (Selectable* control : Selectable::AllSelectables()) {
        auto* field = dynamic_cast<InputField*>(control);
        // Reaches casts a ray for the field, so the cheaper tests come first.
        if (!field || !field->IsInteractable() || !Reaches(field->gameObject)) continue;
        TextEntryRequest request = field->PlatformRequest();
        request.text.clear();  // a tap needs only where and what kind; a password stays here
        reachableFields_.push_back(std::move(request));
    }
    // The texts were cleared above, so typing alone makes no difference here; a new offer goes out
    // only when something else in the requests changed.
    if (reachableFields_ == offeredFields_) return;
    offeredFields_ = reachableFields_;
    entry.Offer(offeredFields_);
}

void EventSystem::UpdateHover(GameObject* over, const PointerEventData& data) {
    GameObject* old = hovered_.Get();
    // Moving from one button to another in the same panel exits the first and enters the second.
    // The panel is in both chains and hears nothing.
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
    // This one hit serves hover, press and release for the whole frame, even if a handler moves
    // things meanwhile.
    GameObject* over = pointerResults_.empty() ? nullptr : pointerResults_.front().gameObject;
    UpdateHover(over, data);

    if (input.GetMouseButtonDown(0)) {
        pressPosition_ = data.pressPosition = data.position;
        // A press inside the selected control keeps the selection; a press elsewhere, or on
        // nothing, clears it before any OnPointerDown runs, so that handler may select anew.
        if (HandlerObject<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
        GameObject* down = HandlerObject<IPointerDownHandler>(over);
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        clickTarget_ = HandlerObject<IPointerClickHandler>(over);
        // An object that handles only clicks is still remembered as pressed, so pointerPress names
        // it on release.
        pressed_ = down ? down : clickTarget_.Get();
        dragTarget_ = HandlerObject<IDragHandler>(over);
        dragPosition_ = data.position;
    } else if (dragTarget_ && data.position != dragPosition_ && (input.GetMouseButton(0) || input.GetMouseButtonUp(0))) {
        data.delta = data.position - dragPosition_;
        dragPosition_ = data.position;
        Execute<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
    if (input.GetMouseButtonUp(0)) {
        data.pointerPress = pressed_;
        Execute<IPointerUpHandler>(pressed_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clicked = clickTarget_.Get();
        // The click needs press and release to lead to the same click handler, not the same
        // graphic: pressing a button's label and releasing on its icon still clicks. Having
        // dragged in between doesn't cancel it.
        if (clicked && HandlerObject<IPointerClickHandler>(over) == clicked)
            Execute<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        pressed_.Reset();
        clickTarget_.Reset();
        dragTarget_.Reset();
    }
}

// Gives every finger but the one acting as the mouse its own press and drag. These fingers send
// down, drag and up, but no hover, click or change of selection.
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
        // A finger whose beginning wasn't recorded here is ignored until it touches down again.
        if (finger == fingers_.end()) continue;
        // A copy, because the entry is erased before OnPointerUp is called with what it held.
        const FingerPress press = finger->second;
        data.pressPosition = press.pressPosition;
        data.pointerPress = press.pressed;
        data.delta = touch.deltaPosition;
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
    // An inactive selection gets no keys this frame, but stays selected.
    if (selected && !selected->ActiveInHierarchy()) selected = nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (field && field->TypesInPlatformField()) {
        // Typed in the platform's own field: the keyboard's keys are not this field's (they would
        // come twice), but Tab there moves on as it does here.
        using End = TextEntryEdit::End;
        const End end = field->ProcessPlatformField();
        if (sendNavigationEvents && (end == End::Tab || end == End::BackTab) && Reaches(*selected)) {
            if (Selectable* target = TabTarget(*field, end == End::BackTab)) SelectByKeyboard(*target);
        }
        return;
    }
    // With navigation off, a focused field still gets its typing, while Tab, arrows and submit do
    // nothing here.
    if (!sendNavigationEvents) {
        if (field && field->IsFocused()) field->ProcessKeyboard(input);
        return;
    }
    const bool typing = field && field->IsFocused();
    // Tab leaves a field too; arrows move the caret inside one.
    if (input.GetKeyDown(Key::Tab) || !typing) {
        // Navigate returns true for any navigation key, even when there is nowhere to go, so
        // Return or Space pressed in the same frame is not also taken as a submit.
        if (Navigate(input, selected)) return;
    }
    if (typing) {
        field->ProcessKeyboard(input);
        return;
    }
    if (selected && (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)))
        Execute<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); });
}

bool EventSystem::Navigate(const InputState& input, GameObject* selected) {
    const bool tab = input.GetKeyDown(Key::Tab);
    const bool up = input.GetKeyDown(Key::Up), down = input.GetKeyDown(Key::Down);
    const bool left = input.GetKeyDown(Key::Left), right = input.GetKeyDown(Key::Right);
    if (!tab && !up && !down && !left && !right) return false;
    auto* current = selected ? selected->GetComponent<Selectable>() : nullptr;
    if (current && !Reaches(current->gameObject)) current = nullptr;  // a dialog came over it
    // With no usable starting point, any navigation key, whatever its direction, goes to the first
    // control in reading order.
    if (!current) {
        const std::vector<Selectable*> order = ReadingOrder();
        if (!order.empty()) SelectByKeyboard(*order.front());
        return true;
    }
    Selectable* target = nullptr;
    if (tab) {
        target = TabTarget(*current, input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift));
    } else if (up) {
        target = current->FindSelectableOnUp();
    } else if (down) {
        target = current->FindSelectableOnDown();
    } else if (left) {
        target = current->FindSelectableOnLeft();
    } else {
        target = current->FindSelectableOnRight();
    }
    if (target) SelectByKeyboard(*target);
    return true;
}

Selectable* EventSystem::TabTarget(Selectable& current, bool back) const {
    // Explicit navigation has no links of its own for Tab, so its up and down links serve as back
    // and forward.
    if (current.navigation.mode == Navigation::Mode::Explicit)
        return back ? current.FindSelectableOnUp() : current.FindSelectableOnDown();
    const std::vector<Selectable*> order = ReadingOrder();
    auto at = std::find(order.begin(), order.end(), &current);
    if (at == order.end() || order.size() < 2) return nullptr;
    const size_t i = static_cast<size_t>(at - order.begin());
    // Wraps at both ends. Of four controls, back from the first gives (0 + 3) % 4 = 3 and forward
    // from the last gives (3 + 1) % 4 = 0. Adding size - 1 steps back without taking an unsigned
    // index below zero.
    return order[(i + (back ? order.size() - 1 : 1)) % order.size()];
}

void EventSystem::SelectByKeyboard(Selectable& target) {
    SetSelectedGameObject(&target.gameObject);
    // Must follow the selection, which resets the flag. It is set even when the target was
    // selected already.
    byKeyboard_ = true;
    if (auto* field = dynamic_cast<InputField*>(&target)) field->ActivateInputField();
}

std::vector<Selectable*> EventSystem::ReadingOrder() const {
    struct Placed {
        Selectable* control;
        Vec2 centre;
    };
    std::vector<Placed> placed;
    const Vec2i screen = World::Current().ScreenSize();
    for (Selectable* s : Selectable::AllSelectables()) {
        if (!s->IsInteractable() || s->navigation.mode == Navigation::Mode::None || !Reaches(s->gameObject)) continue;
        Rect r;
        if (!UiTree::ScreenRectOf(s->gameObject, screen, r)) continue;
        placed.push_back({s, {r.x + r.width / 2, r.y + r.height / 2}});
    }
    // Rows first (a row is anything within a quarter of the smaller screen side's tenth).
    const float row = std::max(8.f, static_cast<float>(std::min(screen.x, screen.y)) / 40);
    std::stable_sort(placed.begin(), placed.end(), [row](const Placed& a, const Placed& b) {
        // Screen y points up, so the greater y is the higher row and comes first.
        if (std::abs(a.centre.y - b.centre.y) > row) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    std::vector<Selectable*> order;
    for (const Placed& p : placed) order.push_back(p.control);
    return order;
}

// Judged by the centre alone: a control whose centre is off the screen or covered doesn't count as
// reachable, even if an edge of it shows.
bool EventSystem::Reaches(const GameObject& object) const {
    if (!object.ActiveInHierarchy()) return false;
    Rect r;
    const Vec2i screen = World::Current().ScreenSize();
    if (!UiTree::ScreenRectOf(object, screen, r)) return false;
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.x) || centre.y > static_cast<float>(screen.y))
        return false;
    hitsAtCentre_.clear();
    RaycastAll(centre, hitsAtCentre_);
    if (hitsAtCentre_.empty()) return true;  // nothing covers it (its canvas may take no pointer)
    // Walks up from the topmost hit, so a button covered by its own label is reached, while one
    // under another panel is not.
    for (const Transform* t = &hitsAtCentre_.front().gameObject->transform; t; t = t->Parent()) {
        if (&t->gameObject == &object) return true;
    }
    return false;
}

}  // namespace engine
