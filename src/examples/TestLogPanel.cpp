#include "examples/TestLogPanel.h"

#include <deque>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace Game {

TestLogPanel::TestLogPanel() : capture_(std::make_unique<engine::LogCapture>()) {}

TestLogPanel::~TestLogPanel() = default;

void TestLogPanel::Update() {
    const std::vector<engine::LogLine> lines = capture_->Lines();
    if (lines.size() == shown_ || !label) return;
    shown_ = lines.size();
    std::deque<std::string> newest;
    for (auto line = lines.rbegin(); line != lines.rend() && static_cast<int>(newest.size()) < lineCount; ++line) {
        std::istringstream parts(line->Plain());
        std::vector<std::string> rows;
        for (std::string row; std::getline(parts, row);) rows.push_back(row);
        for (auto row = rows.rbegin(); row != rows.rend() && static_cast<int>(newest.size()) < lineCount; ++row)
            newest.push_front(*row);
    }
    std::string text;
    for (const std::string& row : newest) text += (text.empty() ? "" : "\n") + row;
    label->text = text;
}

}  // namespace Game
