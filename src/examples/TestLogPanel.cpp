/*
 * Keeps its own log capture for as long as the panel lives and rebuilds the label's text when the
 * number of captured lines changes.
 */
#include "examples/TestLogPanel.h"

#include <deque>

#include "engine/log/Log.h"
#include "engine/text/Lines.h"
#include "engine/ui/Text.h"

namespace Game {

TestLogPanel::TestLogPanel() : capture_(std::make_unique<engine::LogCapture>()) {}

// Defined here because the header only forward-declares LogCapture, and unique_ptr needs the
// complete type to delete it.
TestLogPanel::~TestLogPanel() = default;

void TestLogPanel::Update() {
    const std::vector<engine::LogLine> lines = capture_->Lines();
    if (lines.size() == shown_ || !label) return;
    shown_ = lines.size();
    std::deque<std::string> newest;
    // Walks backwards from the newest line and its last row, adding each row in front, so the
    // newest rows end up in reading order. A long entry may lose its upper rows.
    for (auto line = lines.rbegin(); line != lines.rend() && static_cast<int>(newest.size()) < lineCount; ++line) {
        const std::string plain = line->Plain();
        const std::vector<std::string_view> rows = engine::SplitLines(plain);
        for (auto row = rows.rbegin(); row != rows.rend() && static_cast<int>(newest.size()) < lineCount; ++row)
            newest.emplace_front(*row);
    }
    std::string text;
    for (const std::string& row : newest) text += (text.empty() ? "" : "\n") + row;
    label->text = text;
}

}  // namespace Game
