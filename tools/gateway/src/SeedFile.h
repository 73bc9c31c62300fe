#pragma once

#include <stdexcept>
#include <string>

namespace gateway {

class Accounts;

struct SeedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SeedResult {
  int applicationsAdded = 0;
  int playersAdded = 0;
};

// Adds the seed file's applications and players that the database does not have yet, so a seed can
// be applied at every start. Passwords are stored only as salted slow hashes. Throws SeedError.
SeedResult ApplySeedFile(const std::string& path, Accounts& accounts, int passwordIterations);

}  // namespace gateway
