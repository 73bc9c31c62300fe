#pragma once
// UTF-8 to code points and back. Czech letters are precomposed code points, so one code point is
// one character on screen.
#include <string>
#include <string_view>

namespace engine {

/// Code points of the text; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// Decodes the code point at byte `at` and moves `at` past it.
char32_t NextCodePoint(std::string_view text, size_t& at);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace engine
