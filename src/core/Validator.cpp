#include "core/Validator.h"

#include <string_view>

// Both checks read the text once by hand: std::regex would bring a regular expression engine and
// the whole locale library into the web download for two fixed patterns.
namespace Orvane::Tools {

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsLowerAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool InLocalPart(char c) {
    return IsLowerAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

/// Whether the text starts with a domain: labels of lower-case letters and digits (inner hyphens
/// allowed), each joined to the next by any one character but a line break ("skola.example.cz",
/// also "abc"), at least two labels.
bool StartsWithDomain(std::string_view text) {
    // Where a reader of the pattern may be; a set, since the joiner can be a letter as well.
    enum : unsigned { LabelStart = 1, InLabel = 2, AfterHyphen = 4 };
    unsigned first = LabelStart;  // still in the first label
    unsigned later = 0;           // past a joiner
    for (char c : text) {
        const auto step = [c](unsigned from) {
            unsigned to = 0;
            if (from && IsLowerAlnum(c)) to |= InLabel;
            if ((from & (InLabel | AfterHyphen)) && c == '-') to |= AfterHyphen;
            return to;
        };
        const bool joins = ((first | later) & InLabel) && c != '\n' && c != '\r';
        later = step(later) | (joins ? LabelStart : 0u);
        first = step(first);
        if (later & InLabel) return true;
        if (!first && !later) return false;
    }
    return false;
}

}  // namespace

bool Validator::IsUuid(const std::optional<std::string>& uuid) {
    if (!uuid) return false;
    std::string_view text = *uuid;
    // Either brace on its own is accepted, as before.
    if (text.starts_with('{')) text.remove_prefix(1);
    if (text.ends_with('}')) text.remove_suffix(1);
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

bool Validator::IsEmail(const std::optional<std::string>& email) {
    if (!email) return false;
    const std::string_view text = *email;
    for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        if (at > 0 && InLocalPart(text[at - 1]) && StartsWithDomain(text.substr(at + 1))) return true;
    }
    return false;
}

}  // namespace Orvane::Tools
