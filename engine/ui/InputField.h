#pragma once
// A one-line text entry: selecting it (a click, navigation or ActivateInputField) focuses it for
// typing; typed text goes in at the caret, Backspace/Delete remove, Left/Right/Home/End move the
// caret, Return or losing the selection ends the edit. A password field shows '*' per character.
// Where the platform has its own editable field (the web page), that field is laid over this one
// while it is focused and the typing comes from there instead of the keyboard.
#include <string>

#include "engine/core/Event.h"
#include "engine/services/TextEntry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputState;

class InputField : public Selectable, public IPointerClickHandler {
public:
    /// Digits takes only 0-9.
    enum class ContentType { Standard, Password, Digits };

    Ref<engine::Text> textComponent;
    /// Shown only while the text is empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// What the text is, for the platform's field to offer what it remembers.
    TextEntryRequest::Autofill autofill = TextEntryRequest::Autofill::None;
    /// Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    char32_t asteriskChar = U'*';
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    /// Blinks per second; 0 keeps the caret lit.
    float caretBlinkRate = 0.85f;
    float caretWidth = 2;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    /// Return was pressed while typing (after onEndEdit): the form the field is in goes.
    Event<const std::string&> onSubmit;
    /// The field became the selected control; carries the text.
    Event<const std::string&> onSelect;

    const std::string& Text() const { return text_; }
    /// Replaces the text (cut to the limit) and tells onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }
    /// Caret position in characters.
    size_t CaretPosition() const { return caret_; }

    /// Selects the field and focuses it for typing, as a click would.
    void ActivateInputField();
    /// Ends typing and tells onEndEdit.
    void DeactivateInputField();

    /// Frame step 4, while focused: this frame's typing and editing keys.
    void ProcessKeyboard(const InputState& input);
    /// Whether the platform's own field is laid over this one, so the typing comes from there.
    bool TypesInPlatformField() const;
    /// Frame step 4, while typed in the platform's field: its typing, and how it ended (Tab and
    /// BackTab are left to the event system's navigation).
    TextEntryEdit::End ProcessPlatformField();
    /// How the platform's field should show this one now.
    TextEntryRequest PlatformRequest() const;

    void UpdateVisualState() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void Focus();
    void Edit(std::u32string chars, size_t caret);
    void RestartBlink();
    void RefreshDisplay();
    std::u32string Limited(std::u32string chars) const;
    bool Accepts(char32_t c) const;
    /// Takes what the platform's field holds that this one does not have yet.
    TextEntryEdit::End TakePlatformEdit();
    void HidePlatformField();

    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0;
    TextEntryRequest shownRequest_;  // what the platform's field shows, while it is this one's
};

}  // namespace engine
