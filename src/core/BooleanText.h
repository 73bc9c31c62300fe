#pragma once
// "True" or "False" in any letter case, surrounding white space ignored.
#include <optional>
#include <string_view>

namespace Orvane::Core {

std::optional<bool> ParseBooleanText(std::string_view text);
/// "True" or "False".
const char* BooleanName(bool value);

}  // namespace Orvane::Core
