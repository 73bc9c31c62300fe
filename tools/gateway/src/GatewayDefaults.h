#pragma once

#include <cstdint>

namespace gateway {

// The counter signature key the game's client uses by default; both sides must hold the same value.
inline constexpr std::int32_t kDefaultCounterSignatureKey = 0x2F6D9A41;

// PBKDF2-HMAC-SHA256 rounds for new password hashes (about 0.2 s on a desktop core).
inline constexpr int kDefaultPasswordIterations = 600000;

inline constexpr const char* kDefaultBindAddress = "127.0.0.1";

}  // namespace gateway
