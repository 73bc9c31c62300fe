#pragma once
// The game's layout rules on the screen as it is now: the engine's rules for controls and texts,
// 20 mm for the main answers (new game, continue, the tick and cross, a level, a suspect), and,
// while the board is framed whole, the board on the screen and clear of every control and of the
// tutorial caption. The layout test runs it at every screen shape; the web page asks for it through
// its developer hook (window.pixelDetective.checkLayout).
#include <optional>
#include <string>

#include "engine/ui/LayoutAudit.h"

namespace ScreenCheck {

struct Report {
    engine::LayoutReport layout;
    /// Where the board and a showing tutorial caption were, when the board was checked.
    std::optional<engine::Rect> board, caption;
};

/// `boardFramedWhole`: the camera shows the whole board as it framed it, so the board is checked too.
Report Run(bool boardFramedWhole);

/// {"screen":[w,h],"pixelsPerMillimetre":d,"controls":[{"name","rect":[x,y,w,h]}],"problems":[…]},
/// with "board" and "caption" rectangles when they were checked; pixels from the bottom-left.
std::string ToJson(const Report& report);

/// The page's "CheckLayout" message ("board" when the board is framed whole) is answered by
/// calling its layoutReport function with the report; nothing happens without a page.
void AnswerHostPage();

}  // namespace ScreenCheck
