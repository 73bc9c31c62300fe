/*
 * Edits UTF-8 text as code points, typed either on the keyboard or in the platform's own field
 * laid over this one. Focus opens an edit and shows the platform's field when there is one;
 * ProcessKeyboard and ProcessPlatformField then feed typed changes through Edit, which limits,
 * stores, redraws and notifies. DeactivateInputField closes the edit and reports the final text.
 * The platform's field has one owner shared by all input fields, and a field touches it only while
 * it is that owner.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/services/Services.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
// Refuses the ASCII control characters, so a Return or Tab arriving as text is not typed into the
// field.
bool IsTypeable(char32_t c) { return c >= 0x20 && c != 0x7F; }

// The field the platform's own field is laid over; one at a time.
Ref<InputField>& PlatformFieldOwner() {
    static Ref<InputField> owner;
    return owner;
}
}  // namespace

bool InputField::Accepts(char32_t c) const {
    return IsTypeable(c) && (contentType != ContentType::Digits || (c >= U'0' && c <= U'9'));
}

// The limit counts code points, not bytes: with a limit of 3, four accented letters taking eight
// bytes are cut to three letters.
std::u32string InputField::Limited(std::u32string chars) const {
    if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit)) chars.resize(characterLimit);
    return chars;
}

void InputField::SetText(std::string text) {
    // The comparison uses the stored, limited text: with a limit of 3, setting "12345" over "123"
    // notifies nobody.
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    const std::u32string chars = Limited(DecodeUtf8(text));
    text_ = EncodeUtf8(chars);
    caret_ = std::min(caret_, chars.size());
    // New text set during an edit sends the caret to its end; otherwise the caret is only pulled
    // back inside the text.
    if (focused_) caret_ = chars.size();
    RefreshDisplay();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem* events = EventSystem::Current(); events && events->CurrentSelectedGameObject() != &gameObject)
        events->SetSelectedGameObject(&gameObject);  // OnSelect focuses
    // Needed when the field is already selected, as after Return, which ends the edit but does not
    // itself clear the selection. If OnSelect has just focused the field, this does nothing.
    Focus();
}

void InputField::Focus() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = DecodeUtf8(text_).size();
    RestartBlink();
    RefreshDisplay();
    if (TextEntry& entry = Services::Entry(); entry.IsPresent()) {
        // Remembered as the baseline, so that ProcessPlatformField sends an update only when
        // something differs from it.
        shownRequest_ = PlatformRequest();
        PlatformFieldOwner() = this;
        entry.Show(shownRequest_);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // What was typed up to the moment the edit ends is the field's.
    if (TypesInPlatformField()) TakePlatformEdit();
    HidePlatformField();
    // Cleared before onEndEdit runs, so a listener that ends the edit again returns at once.
    focused_ = false;
    RefreshDisplay();
    onEndEdit.Invoke(text_);
}

bool InputField::TypesInPlatformField() const { return focused_ && PlatformFieldOwner().Get() == this; }

void InputField::HidePlatformField() {
    // A field that does not own the platform's field must not hide it from the one being edited.
    if (PlatformFieldOwner().Get() != this) return;
    PlatformFieldOwner().Reset();
    Services::Entry().Hide();
}

TextEntryRequest InputField::PlatformRequest() const {
    TextEntryRequest request;
    request.kind = contentType == ContentType::Password ? TextEntryRequest::Kind::Password
                   : contentType == ContentType::Digits ? TextEntryRequest::Kind::Digits
                                                        : TextEntryRequest::Kind::Text;
    request.autofill = autofill;
    request.text = text_;
    request.characterLimit = characterLimit;
    if (UiTree::ScreenRectOf(gameObject, World::Current().ScreenSize(), request.screenRect)) {
        // Scales the font from canvas units to screen pixels: size 20 in a field 40 units high
        // that covers 80 pixels gives 40.
        const float height = transform.RectSize().y;
        if (const engine::Text* label = textComponent.Get(); label && height > 0)
            request.fontPixels = label->fontSize * request.screenRect.height / height;
    }
    return request;
}

TextEntryEdit::End InputField::TakePlatformEdit() {
    TextEntryEdit edit = Services::Entry().TakeEdit();
    if (edit.text) {
        // Kept unfiltered on purpose of the later comparison: if a digits field receives "12a",
        // text_ becomes "12", the new request differs from this one, and ProcessPlatformField
        // sends the corrected text back.
        shownRequest_.text = *edit.text;  // what the platform's field holds now
        std::u32string chars;
        for (char32_t c : DecodeUtf8(*edit.text))
            if (Accepts(c)) chars.push_back(c);
        const size_t end = chars.size();
        Edit(std::move(chars), end);
    }
    return edit.end;
}

// Takes the platform's latest edit and acts on how it ended. Tab and BackTab leave the edit open
// here and are only passed to the caller through the result; a field that is no longer
// interactable closes its edit and reports None.
TextEntryEdit::End InputField::ProcessPlatformField() {
    using End = TextEntryEdit::End;
    if (!TypesInPlatformField()) return End::None;
    if (!IsInteractable()) {
        DeactivateInputField();
        return End::None;
    }
    const End end = TakePlatformEdit();
    switch (end) {
        case End::Return:
            DeactivateInputField();
            // Comes after DeactivateInputField, so listeners get onEndEdit before onSubmit, the
            // same order as in ProcessKeyboard.
            onSubmit.Invoke(text_);
            break;
        case End::Escape:
        case End::Left: DeactivateInputField(); break;
        case End::Tab:
        case End::BackTab:
        case End::None:
            // The game's field may have moved, or the game may have set its text.
            if (TextEntryRequest request = PlatformRequest(); !(request == shownRequest_)) {
                shownRequest_ = std::move(request);
                Services::Entry().Update(shownRequest_);
            }
            break;
    }
    return end;
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    onSelect.Invoke(text_);
    Focus();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

// Unlike DeactivateInputField, this drops the focus without taking a last platform edit or
// invoking onEndEdit.
void InputField::OnDisable() {
    Selectable::OnDisable();
    HidePlatformField();
    focused_ = false;
    RefreshDisplay();
}

void InputField::OnPointerDown(const PointerEventData& data) {
    // Read before the base class handles the press, which may select and so focus the field. The
    // press that starts an edit therefore leaves the caret at the end.
    const bool wasFocused = focused_;
    Selectable::OnPointerDown(data);
    // A press into a field being edited puts the caret under the pointer.
    engine::Text* label = textComponent.Get();
    if (!wasFocused || !focused_ || !label) return;
    Rect screenRect;
    const TextLayout* layout = label->Layout();
    const Vec2 size = label->transform.RectSize();
    if (!layout || size.x <= 0 || size.y <= 0 ||
        !UiTree::ScreenRectOf(label->gameObject, World::Current().ScreenSize(), screenRect))
        return;
    // Converts screen pixels to the label's units: on a label 200 units wide covering 400 pixels,
    // a press 100 pixels from its left edge lands at 50.
    const Vec2 local{(data.position.x - screenRect.x) * size.x / screenRect.width,
                     (data.position.y - screenRect.y) * size.y / screenRect.height};
    caret_ = layout->CaretIndexAt(local);
    RestartBlink();
    RefreshDisplay();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

// The common end of typed edits. Text, caret and display are all up to date before onValueChanged
// runs, so listeners see the finished state.
void InputField::Edit(std::u32string chars, size_t caret) {
    chars = Limited(std::move(chars));
    caret_ = std::min(caret, chars.size());
    RestartBlink();
    std::string text = EncodeUtf8(chars);
    const bool changed = text != text_;
    text_ = std::move(text);
    RefreshDisplay();
    if (changed) onValueChanged.Invoke(text_);
}

void InputField::ProcessKeyboard(const InputState& input) {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Works on a copy and commits it once, so one call reports at most one change per frame's
    // input. Characters go in before keys act: "abc" with the caret at 1, an X and a Backspace
    // becomes "aXbc" and then "abc" again, which notifies nobody.
    std::u32string chars = DecodeUtf8(text_);
    size_t caret = std::min(caret_, chars.size());
    bool edited = false;
    for (char32_t c : DecodeUtf8(input.InputString())) {
        // Checked for each character, so typing in the middle of a full field is refused instead
        // of pushing letters off its end.
        if (!Accepts(c) || (characterLimit > 0 && chars.size() >= static_cast<size_t>(characterLimit))) continue;
        chars.insert(chars.begin() + static_cast<long>(caret++), c);
        edited = true;
    }
    for (Key key : input.KeysPressed()) {
        switch (key) {
            case Key::Backspace:
                if (caret > 0) chars.erase(--caret, 1), edited = true;
                break;
            case Key::Delete:
                if (caret < chars.size()) chars.erase(caret, 1), edited = true;
                break;
            case Key::Left: if (caret > 0) --caret; break;
            case Key::Right: if (caret < chars.size()) ++caret; break;
            case Key::Home: case Key::Up: caret = 0; break;
            case Key::End: case Key::Down: caret = chars.size(); break;
            case Key::Return: case Key::Escape: {
                const bool submitted = key == Key::Return;
                // Commits what was typed before the edit closes, so onEndEdit and onSubmit carry
                // it. Keys listed after this one are dropped.
                Edit(std::move(chars), caret);
                DeactivateInputField();
                if (submitted) onSubmit.Invoke(text_);
                return;
            }
            default: break;
        }
    }
    // A caret move alone also goes through Edit, to restart the blink and redraw, but does not
    // count as a change of text.
    if (edited || caret != caret_) Edit(std::move(chars), caret);
}

// Starts a new period in its lit half, so the caret shows right after typing or moving.
void InputField::RestartBlink() { blinkStart_ = World::Current().Clock().UnscaledTime(); }

void InputField::UpdateVisualState() {
    Selectable::UpdateVisualState();
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    engine::Text* label = textComponent.Get();
    if (label) {
        if (contentType == ContentType::Password) {
            std::string masked;
            // One mask character per code point, not per byte, so caret_ still points to the right
            // place in the masked label.
            const size_t count = DecodeUtf8(text_).size();
            for (size_t i = 0; i < count; ++i) AppendUtf8(masked, asteriskChar);
            label->text = std::move(masked);
        } else {
            label->text = text_;
        }
        bool lit = focused_;
        if (lit && caretBlinkRate > 0) {
            // A rate of 2 gives a period of 0.5 seconds, lit for the first 0.25. A rate of zero or
            // less skips this and keeps the caret lit while focused.
            const double period = 1.0 / caretBlinkRate;
            lit = std::fmod(World::Current().Clock().UnscaledTime() - blinkStart_, period) < period / 2;
        }
        label->SetCaret(lit ? std::optional<size_t>(caret_) : std::nullopt, caretColor, caretWidth);
    }
    // The placeholder depends on the text alone, so it stays visible in a focused field until
    // something is typed.
    if (Graphic* shown = placeholder.Get()) shown->SetEnabled(text_.empty());
}

}  // namespace engine
