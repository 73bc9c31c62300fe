#pragma once
// The platform's own editable field, laid over a game's text field while it is being typed into,
// where the platform has one (the web page's input element: a phone raises its keyboard for it,
// a password manager fills it). Elsewhere there is none, and the game reads the keyboard itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// One game field being typed into, as the platform's field should show it.
struct TextEntryRequest {
    enum class Kind { Text, Password, Digits };
    /// What the text is, so the platform can offer what it remembers.
    enum class Autofill { None, Username, CurrentPassword };

    Kind kind = Kind::Text;
    Autofill autofill = Autofill::None;
    std::string text;
    /// Most characters; 0 for no limit.
    int characterLimit = 0;
    /// Where the game's field is, in pixels of the drawing target (y up).
    Rect screenRect;
    /// Height of the field's letters in the same pixels.
    float fontPixels = 0;

    bool operator==(const TextEntryRequest&) const = default;
};

/// What happened in the platform's field since the last look.
struct TextEntryEdit {
    /// How the typing ended: Return (the form goes), Escape, Tab / BackTab (on to the next or the
    /// previous control), or Left (the platform's field lost its focus to something else).
    enum class End { None, Return, Escape, Tab, BackTab, Left };

    /// The field's whole text, when it changed.
    std::optional<std::string> text;
    End end = End::None;
};

class TextEntry {
public:
    virtual ~TextEntry() = default;

    /// Whether the platform has its own field; when not, the calls below do nothing.
    virtual bool IsPresent() const { return false; }
    /// Shows the platform's field for a game field that starts being typed into, focused; what
    /// an earlier field left untaken is dropped.
    virtual void Show(const TextEntryRequest& /*request*/) {}
    /// The same game field changed (moved, or its text was set by the game).
    virtual void Update(const TextEntryRequest& /*request*/) {}
    /// Takes the field away, its text with it.
    virtual void Hide() {}
    /// What was typed since the last call.
    virtual TextEntryEdit TakeEdit() { return {}; }
    /// The game's fields a tap would start typing in now (their texts left out), whenever they
    /// change: the platform may focus its own field during the tap itself, since a phone raises
    /// its keyboard only then, before the game has seen the tap and shown it.
    virtual void Offer(const std::vector<TextEntryRequest>& /*fields*/) {}
};

}  // namespace engine
