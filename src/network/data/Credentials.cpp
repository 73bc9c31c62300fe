/*
 * Tests presence before emptiness, so short-circuiting keeps an absent field from being
 * dereferenced, and prints an absent user as empty text.
 */
#include "network/data/Credentials.h"

namespace Orvane::Network::Data {

bool Credentials::Validate() const { return user && !user->empty() && password && !password->empty(); }

std::string Credentials::ToString() const { return "Credentials of user: " + user.value_or(""); }

}  // namespace Orvane::Network::Data
