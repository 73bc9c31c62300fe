/*
 * Trims white space from both ends, lowers the case and compares whole words, so " TRUE " gives
 * true while "1" or empty text gives nothing.
 */
#include "core/BooleanText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Orvane::Core {

std::optional<bool> ParseBooleanText(std::string_view text) {
    // Takes unsigned char because std::isspace is undefined for negative char values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

const char* BooleanName(bool value) { return value ? "True" : "False"; }

}  // namespace Orvane::Core
