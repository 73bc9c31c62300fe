#pragma once
// A text's lines as a line reader gives them: split at '\n', no empty line after a final '\n'.
#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

inline std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

}  // namespace engine
