#pragma once
// A UI text label: UTF-8 text in a font (the game's default font when none is set), laid out in
// the label's rectangle. Layouts are cached on the label, so an unchanged label costs only the
// comparison of its settings per frame.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Tracked.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
public:
    /// Loaded from the assets on first use.
    static constexpr const char* kDefaultFontPath = "Fonts/Quicksand-Medium";
    static std::shared_ptr<Font> DefaultFont();

    Tracked<std::string> text;
    Tracked<std::shared_ptr<Font>> font;
    Tracked<float> fontSize = 14;
    Tracked<TextAnchor> alignment = TextAnchor::UpperLeft;
    /// Breaks lines at spaces to fit the rectangle's width.
    Tracked<bool> wordWrap = true;
    Tracked<float> lineSpacing = 1;
    /// Draws only the first n characters (code points) of the text laid out whole, so a
    /// typewriter reveals it in place: nothing re-centres or jumps to another line.
    Tracked<std::optional<size_t>> visibleCharacters;
    /// Draws smaller than fontSize where the text would overflow its rectangle (a narrow screen).
    Tracked<bool> shrinkToFit = false;

    /// The layout at the rectangle's current size in canvas units; null without a font.
    const TextLayout* Layout(float pixelScale = 1);
    Font* ResolvedFont();

    /// A text field's caret before character `index` (code points), drawn after the text.
    void SetCaret(std::optional<size_t> index, Color caretColor = Color::Black(), float width = 2);

    void Prepare(const UiDrawContext& context) override;
    void Draw(const UiDrawContext& context) override;
    void AddDrawInputs(DrawInputs& inputs) override;

private:
    TextSettings Settings(float pixelScale) const;
    /// The layout drawn in the context; null when nothing shows.
    const TextLayout* LaidOut(const UiDrawContext& context);

    // The caret first, next to the settings above: a label's draw inputs are read every frame.
    Tracked<std::optional<size_t>> caret_;
    Tracked<Color> caretColor_ = Color::Black();
    Tracked<float> caretWidth_ = 2;
    std::shared_ptr<const TextLayout> layout_;
    std::string layoutText_;
    Vec2 layoutSize_;
    TextSettings layoutSettings_;
    const Font* layoutFont_ = nullptr;
};

}  // namespace engine
