/*
 * Loads a JSON seed and adds its applications, then its players, through Accounts. Each entry is
 * checked and handed over before the next one is looked at, so a bad entry throws after those
 * before it have already been applied. Applying the corrected file again skips the players that
 * exist by then. The result counts only what was really added.
 */
#include "SeedFile.h"

#include "Accounts.h"
#include "PasswordHash.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <limits>
#include <string_view>

namespace gateway {

namespace {
using nlohmann::json;

// Reads the fields of one entry strictly: a missing key fails just like a wrong type, with no
// default. The label given at construction leads each message, as in "players[2]: 'nick' must be a
// text". It keeps a reference to the entry, which must outlive it.
class Reader {
 public:
  Reader(const json& record, std::string where) : record(record), where(std::move(where)) {}

  std::string Text(const char* key) const { return Get(key, &json::is_string, "a text").get<std::string>(); }
  bool Bool(const char* key) const { return Get(key, &json::is_boolean, "true or false").get<bool>(); }
  std::int32_t Int(const char* key) const {
    // Fetched as 64 bits so the range test sees the number before it is narrowed: 2147483648 is
    // refused instead of wrapping. An unsigned value too big for 64 signed bits turns negative
    // here and is refused as well.
    const auto value = Get(key, &json::is_number_integer, "an integer").get<std::int64_t>();
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) Fail(key, "a non-negative 32-bit integer");
    return static_cast<std::int32_t>(value);
  }

 private:
  // The type test comes in as a pointer to one of the library's is_... methods, so one lookup
  // serves all field types. The key is checked for presence first, since the end iterator must not
  // be dereferenced.
  const json& Get(const char* key, bool (json::*test)() const noexcept, const char* expected) const {
    const auto found = record.find(key);
    if (found == record.end() || !((*found).*test)()) Fail(key, expected);
    return *found;
  }
  [[noreturn]] void Fail(const char* key, const char* expected) const {
    throw SeedError(where + ": '" + key + "' must be " + expected);
  }

  const json& record;
  std::string where;
};

const json& List(const json& seed, const char* key) {
  static const json empty = json::array();
  const auto found = seed.find(key);
  // Leaving the key out means nothing to add; an explicit null is not a list and throws.
  if (found == seed.end()) return empty;
  if (!found->is_array()) throw SeedError(std::string("'") + key + "' must be a list");
  return *found;
}

// Groups of 8-4-4-4-12 hex digits, each brace optional, as the client's UUID check accepts.
bool IsUuid(std::string_view text) {
  if (text.starts_with('{')) text.remove_prefix(1);
  if (text.ends_with('}')) text.remove_suffix(1);
  constexpr std::string_view shape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    // The cast matters: isxdigit is undefined for negative values, which a plain char may hold for
    // bytes above 127.
    const bool ok = shape[i] == '-' ? text[i] == '-' : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!ok) return false;
  }
  return true;
}
}  // namespace

SeedResult ApplySeedFile(const std::string& path, Accounts& accounts, int passwordIterations) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw SeedError("cannot read seed file " + path);
  // With exceptions turned off, broken JSON comes back as a discarded value, so it ends in a
  // SeedError like the other failures.
  const json seed = json::parse(file, nullptr, false);
  if (seed.is_discarded() || !seed.is_object()) throw SeedError("seed file " + path + " is not a JSON object");

  SeedResult result;
  int index = 0;
  for (const json& entry : List(seed, "applications")) {
    // The label takes the index before it is raised, so the first entry is applications[0]; later
    // messages about the same entry therefore use index - 1.
    const Reader read(entry, "applications[" + std::to_string(index++) + "]");
    const Application application{.uuid = read.Text("uuid"),
                                  .name = read.Text("name"),
                                  .version = read.Text("version"),
                                  .deploymentType = read.Text("deploymentType"),
                                  .saveStateEnabled = read.Bool("saveStateEnabled"),
                                  .saveScoreEnabled = read.Bool("saveScoreEnabled"),
                                  .saveStateMaxSlots = read.Int("saveStateMaxSlots"),
                                  .urnServiceUrl = read.Text("urnServiceUrl"),
                                  .appUrnPath = read.Text("appUrnPath")};
    if (!IsUuid(application.uuid)) throw SeedError("applications[" + std::to_string(index - 1) + "]: bad uuid");
    if (accounts.AddApplication(application)) ++result.applicationsAdded;
  }
  index = 0;
  for (const json& entry : List(seed, "players")) {
    const Reader read(entry, "players[" + std::to_string(index++) + "]");
    const Player player{.nick = read.Text("nick"), .gender = read.Text("gender")};
    const std::string password = read.Text("password");
    if (player.nick.empty() || password.empty()) {
      throw SeedError("players[" + std::to_string(index - 1) + "]: nick and password must not be empty");
    }
    // An existing account keeps its password: the seed only creates what is missing.
    if (accounts.FindPlayer(player.nick)) continue;
    // Reached only for a missing nick, so applying the seed again does not spend time hashing
    // passwords of existing accounts.
    if (accounts.AddPlayer(player, PasswordHash::Create(password, passwordIterations))) ++result.playersAdded;
  }
  return result;
}

}  // namespace gateway
