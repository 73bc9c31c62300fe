#pragma once

#include <string>
#include <string_view>

namespace gateway {

// Salted PBKDF2-HMAC-SHA256 hashes, kept as "pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>" so the
// round count can grow later without breaking stored accounts.
class PasswordHash {
 public:
  static std::string Create(std::string_view password, int iterations);
  // False also for a stored text that is not a hash of this form.
  static bool Verify(std::string_view password, std::string_view stored);
};

}  // namespace gateway
