#pragma once
// Base64 over the UTF-8 bytes of a text (standard alphabet, "=" padding, no line breaks).
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvane::Tools {

/// Text that is not Base64.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Coder {
public:
    /// Nothing for nothing.
    static std::optional<std::string> EncodeBase64(const std::optional<std::string>& value);
    /// Nothing for nothing; the decoded bytes as UTF-8 text (invalid sequences become U+FFFD).
    /// Throws FormatError when the text is not Base64.
    static std::optional<std::string> DecodeBase64(const std::optional<std::string>& value);
};

}  // namespace Orvane::Tools
