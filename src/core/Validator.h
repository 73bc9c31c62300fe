#pragma once
// Pattern checks of identifiers and addresses.
#include <optional>
#include <string>

namespace Orvane::Tools {

class Validator {
public:
    /// The whole text is a UUID, optionally in braces.
    static bool IsUuid(const std::optional<std::string>& uuid);
    /// The text contains an e-mail address.
    static bool IsEmail(const std::optional<std::string>& email);
};

}  // namespace Orvane::Tools
