#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Thin wrappers over libcrypto: a cryptographic random source, digests and Base64.
namespace gateway::crypto {

// A fresh secret of `bytes` random bytes as lower-case hex.
std::string RandomHex(std::size_t bytes);

// A random non-zero 32-bit value (zero reads as "absent" on the client).
std::int32_t RandomNonZeroInt32();

std::string RandomBytes(std::size_t bytes);

std::string ToHex(std::string_view bytes);

std::string Sha256Hex(std::string_view text);

// Standard Base64 (RFC 4648) with padding and no line breaks.
std::string Base64Encode(std::string_view bytes);

// Compares in time independent of where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace gateway::crypto
