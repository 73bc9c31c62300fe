/*
 * Turns a password into a storable text and checks a password against such a text. Create draws a
 * new salt, derives the hash and joins scheme, rounds, salt and hash with "$". Verify takes the
 * text apart again, derives with the stored salt and rounds, and compares the results.
 */
#include "PasswordHash.h"

#include "Crypto.h"

#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace gateway {

namespace {
constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Limits the rounds in stored texts as well as new ones, so a damaged record cannot keep a thread
// busy for an excessive time.
constexpr int kMaxIterations = 10'000'000;

std::string Derive(std::string_view password, std::string_view salt, int iterations) {
  std::string out(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return out;
}

bool Unhex(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // from_chars can succeed after reading only part of its range: "1g" gives 1 and ends at the g.
    // The end is therefore checked too, so both characters must be hex digits.
    if (error != std::errc() || end != hex.data() + i + 2) return false;
    out.push_back(static_cast<char>(value));
  }
  return true;
}

// Empty parts are kept, so "a$$b" gives three parts and a text without the separator gives one.
// The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}
}  // namespace

std::string PasswordHash::Create(std::string_view password, int iterations) {
  if (iterations < 1 || iterations > kMaxIterations) throw std::invalid_argument("bad PBKDF2 round count");
  // The raw salt bytes go into the derivation and the hex form only into the text, which is why
  // Verify has to decode the salt before deriving.
  const std::string salt = crypto::RandomBytes(kSaltBytes);
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + crypto::ToHex(salt) + "$" +
         crypto::ToHex(Derive(password, salt, iterations));
}

bool PasswordHash::Verify(std::string_view password, std::string_view stored) {
  const auto parts = Split(stored, '$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  int iterations = 0;
  const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  if (error != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1 ||
      iterations > kMaxIterations) {
    return false;
  }
  std::string salt, expected;
  // The salt may have any length, but the hash must decode to exactly 32 bytes (64 hex digits),
  // the length Derive returns.
  if (!Unhex(parts[2], salt) || !Unhex(parts[3], expected) || expected.size() != kHashBytes) return false;
  return crypto::ConstantTimeEquals(Derive(password, salt, iterations), expected);
}

}  // namespace gateway
