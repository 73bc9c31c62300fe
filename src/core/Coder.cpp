/*
 * Turns bytes into padded Base64 and Base64 back into UTF-8 text, with an absent value staying
 * absent both ways. Decoding drops blanks, checks length and padding, gathers the bits into bytes
 * and finally replaces whatever is not well-formed UTF-8, so arbitrary binary data does not
 * survive a round trip. Malformed Base64 throws FormatError.
 */
#include "core/Coder.h"

#include <array>
#include <cstdint>

namespace Orvane::Tools {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
size_t SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length;
    // Narrowed below for four lead bytes: E0 and F0 would otherwise admit overlong forms, ED the
    // surrogates, and F4 code points above U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below, since a sequence may be cut off by the end of the text.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

std::string AsUtf8Text(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = SequenceLength(bytes, i);
        if (length == 0) {
            // U+FFFD stands in for one bad byte only, so reading resumes at the very next one: E2
            // 41 becomes U+FFFD followed by "A".
            text += "\xEF\xBF\xBD";
            ++i;
        } else {
            text.append(bytes, i, length);
            i += length;
        }
    }
    return text;
}

}  // namespace

std::optional<std::string> Coder::EncodeBase64(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::string& bytes = *value;
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast keeps bytes from 0x80 up from sign-extending over the rest of the group. "Ma"
        // fills 16 of the 24 bits and comes out as "TWE=".
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::string> Coder::DecodeBase64(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    std::string symbols;
    for (char c : *value)
        if (!IsBlank(c)) symbols += c;
    if (symbols.size() % 4 != 0) throw FormatError("Base64 text length is not a multiple of 4");
    // Counts up to three, one more than is legal, so that "====" is caught by the check below.
    size_t padding = 0;
    while (padding < symbols.size() && padding < 3 && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) throw FormatError("Base64 text has too much padding");

    std::string bytes;
    const size_t dataSymbols = symbols.size() - padding;
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < dataSymbols; ++i) {
        const int sextet = SextetOf(symbols[i]);
        // An '=' before the trailing padding ends up here too, as in "TQ=A".
        if (sextet < 0) throw FormatError("Base64 text holds a character outside its alphabet");
        buffer = (buffer << 6) | static_cast<uint32_t>(sextet);
        bits += 6;
        // At most one byte is ready per symbol. "TWE=" brings 18 bits: two bytes are written and
        // the last 2 bits are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return AsUtf8Text(bytes);
}

}  // namespace Orvane::Tools
