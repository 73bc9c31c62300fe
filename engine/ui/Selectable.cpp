/*
 * Keeps the current world's list of enabled controls, shows each one's state as a tint and finds
 * its neighbours on the screen. The pointer handlers set the pressed and hovered flags and then
 * call UpdateVisualState, which works the tint out afresh. Selection is not stored here but asked
 * of the event system.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
EnabledList<Selectable>& Enabled() { return World::Current().Local<EnabledList<Selectable>>(); }

bool CentreOf(const Selectable& s, Vec2& out) {
    Rect r;
    if (!UiTree::ScreenRectOf(s.gameObject, World::Current().ScreenSize(), r)) return false;
    out = {r.x + r.width / 2, r.y + r.height / 2};
    return true;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

// Returns a copy, so controls enabled or disabled during a caller's loop do not disturb that loop.
std::vector<Selectable*> Selectable::AllSelectables() { return Enabled().Items(); }

void Selectable::OnEnable() {
    Enabled().Add(*this);
    UpdateVisualState();
}

void Selectable::OnDisable() {
    Enabled().Remove(*this);
    // Clears both flags so that a control disabled in mid-press does not come back still tinted as
    // pressed.
    pressed_ = hovered_ = false;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own object; one enabled group that forbids interaction, at any
    // height, is enough.
    for (const Transform* t = &transform; t; t = t->Parent()) {
        const UiSlots* slots = UiRegistry::Find(t->gameObject);
        if (slots && slots->group && slots->group->IsActiveAndEnabled() && !slots->group->interactable) return false;
    }
    return true;
}

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelectedGameObject() == &gameObject;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject);
}

void Selectable::UpdateVisualState() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color tint = colors.normalColor;
    // The order sets the priority: disabled hides pressed, pressed hides hovered, and hovered
    // hides selected.
    if (!IsInteractable()) tint = colors.disabledColor;
    else if (pressed_) tint = colors.pressedColor;
    else if (hovered_) tint = colors.highlightedColor;
    else if (IsSelected()) tint = colors.selectedColor;
    g->SetTint(Scaled(tint, colors.colorMultiplier));
}

Selectable* Selectable::FindSelectableOnUp() const {
    // The explicit neighbour is returned as it stands, without the tests FindInDirection makes.
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.Get();
    return FindInDirection({0, 1});
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.Get();
    return FindInDirection({0, -1});
}

Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Explicit) return nullptr;
    return FindInDirection({-1, 0});
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) return nullptr;
    return FindInDirection({1, 0});
}

Selectable* Selectable::FindInDirection(Vec2 direction) const {
    if (navigation.mode == Navigation::Mode::None) return nullptr;
    Vec2 from;
    if (!CentreOf(*this, from)) return nullptr;
    const EventSystem* events = EventSystem::Current();
    // The candidate most in the direction and nearest: largest dot / squared distance; one a
    // click could not reach (under a dialog) is not a neighbour.
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : AllSelectables()) {
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        Vec2 to;
        if (!CentreOf(*s, to)) continue;
        const Vec2 d = to - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops what lies level or behind; it also keeps the division below from having a zero
        // divisor.
        if (along <= 0) continue;
        // Going up, a control 100 straight above scores 100 / 10000 = 0.01, while one 60 up and 80
        // aside, just as far away, scores 0.006.
        const float score = along / (d.x * d.x + d.y * d.y);
        // Reaches is asked only about a candidate that would win; on a tie the control enabled
        // earlier stays.
        if (score > bestScore && (!events || events->Reaches(s->gameObject))) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // With navigation off the control still takes the press but does not become selected.
    if (navigation.mode != Navigation::Mode::None) Select();
    UpdateVisualState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared without asking IsInteractable, so a control made non-interactable during a press
    // does not stay pressed.
    pressed_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    UpdateVisualState();
}

void Selectable::OnSelect() { UpdateVisualState(); }

void Selectable::OnDeselect() { UpdateVisualState(); }

}  // namespace engine
