/*
 * Wraps libcrypto, turning a failed random draw or digest into an exception so that no caller goes
 * on with unfilled bytes. Hex secrets and non-zero integers both draw on RandomBytes, and ToHex
 * writes secrets and digests alike.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace gateway::crypto {

std::string RandomBytes(std::size_t bytes) {
  std::string out(bytes, '\0');
  if (bytes > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(bytes)) != 1) {
    throw std::runtime_error("the random source failed");
  }
  return out;
}

std::string ToHex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex.push_back(digits[c >> 4]);
    hex.push_back(digits[c & 0x0F]);
  }
  return hex;
}

std::string RandomHex(std::size_t bytes) { return ToHex(RandomBytes(bytes)); }

std::int32_t RandomNonZeroInt32() {
  for (;;) {
    const std::string bytes = RandomBytes(4);
    std::uint32_t value = 0;
    for (unsigned char c : bytes) value = (value << 8) | c;
    // Zero is drawn again rather than replaced, so the other values stay equally likely. The cast
    // keeps the bits: FF FF FF FE becomes -2.
    if (value != 0) return static_cast<std::int32_t>(value);
  }
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string Base64Encode(std::string_view bytes) {
  // Each started group of three bytes gives four characters, and EVP_EncodeBlock adds a
  // terminating zero: 4 bytes need 4 * 2 + 1 = 9, of which 8 are returned.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int written = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads a.size() bytes of both texts, so the sizes must match before it runs.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace gateway::crypto
