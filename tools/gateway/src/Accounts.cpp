/*
 * Stores applications and players in the database and looks them up, with a connection borrowed
 * from the pool for each query. Application lookups try two in-memory maps under a shared lock
 * first; a miss goes to SelectApplication, which reads the row and adds it to both maps. Player
 * lookups go to the database each time.
 */
#include "Accounts.h"

#include "ConnectionPool.h"

#include <cctype>
#include <mutex>

namespace gateway {

namespace {
// ApplicationFrom reads these by position, so a change in their order or number must be made in
// both.
constexpr std::string_view kApplicationColumns =
    "id, uuid, name, version, deployment_type, save_state_enabled, save_score_enabled, save_state_max_slots, "
    "urn_service_url, app_urn_path";

Application ApplicationFrom(const Statement& row) {
  return Application{.id = row.Int(0),
                     .uuid = row.Text(1),
                     .name = row.Text(2),
                     .version = row.Text(3),
                     .deploymentType = row.Text(4),
                     .saveStateEnabled = row.Int(5) != 0,
                     .saveScoreEnabled = row.Int(6) != 0,
                     .saveStateMaxSlots = static_cast<std::int32_t>(row.Int(7)),
                     .urnServiceUrl = row.Text(8),
                     .appUrnPath = row.Text(9)};
}
}  // namespace

// "{AB-1}" becomes "ab-1". Adding and finding both go through here, so stored values, map keys and
// lookups agree. The cast to unsigned char is needed because tolower is undefined for negative
// values.
std::string Accounts::NormalizeUuid(std::string_view uuid) {
  if (uuid.starts_with('{')) uuid.remove_prefix(1);
  if (uuid.ends_with('}')) uuid.remove_suffix(1);
  std::string normal(uuid);
  for (char& c : normal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return normal;
}

// The id in the argument is not used. A conflict inserts no row, so Run gives 0 and the result is
// false. The maps are left alone; the first lookup fills them with the row's real id.
bool Accounts::AddApplication(const Application& a) {
  const auto db = pool.Borrow();
  return db->Query("INSERT INTO applications (uuid, name, version, deployment_type, save_state_enabled, "
                   "save_score_enabled, save_state_max_slots, urn_service_url, app_urn_path) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                   NormalizeUuid(a.uuid), a.name, a.version, a.deploymentType, a.saveStateEnabled,
                   a.saveScoreEnabled, a.saveStateMaxSlots, a.urnServiceUrl, a.appUrnPath)
             .Run() > 0;
}

// The condition is joined into the SQL, so it must be fixed text; the value is bound to its
// placeholder. An application not found is not remembered, so one added later is still found.
template <class Key>
std::optional<Application> Accounts::SelectApplication(std::string_view where, const Key& key) const {
  std::optional<Application> application;
  {
    const auto db = pool.Borrow();
    Statement row =
        db->Query("SELECT " + std::string(kApplicationColumns) + " FROM applications WHERE " + std::string(where), key);
    if (!row.Step()) return std::nullopt;
    application = ApplicationFrom(row);
  }
  // Taken after the block above has let go of the connection, so none is held while waiting for
  // the lock. try_emplace leaves an entry that another thread added in the meantime.
  std::unique_lock lock(knownMutex);
  knownIdByUuid.try_emplace(application->uuid, application->id);
  knownById.try_emplace(application->id, *application);
  return application;
}

std::optional<Application> Accounts::FindApplication(std::string_view uuid) const {
  std::string normal = NormalizeUuid(uuid);
  {
    std::shared_lock lock(knownMutex);
    const auto id = knownIdByUuid.find(normal);
    // at() finds the id because both maps are filled under one exclusive lock and nothing is
    // removed from them.
    if (id != knownIdByUuid.end()) return knownById.at(id->second);
  }
  return SelectApplication("uuid = ?", normal);
}

std::optional<Application> Accounts::ApplicationById(std::int64_t id) const {
  {
    std::shared_lock lock(knownMutex);
    const auto known = knownById.find(id);
    if (known != knownById.end()) return known->second;
  }
  return SelectApplication("id = ?", id);
}

bool Accounts::AddPlayer(const Player& player, std::string_view passwordHash) {
  const auto db = pool.Borrow();
  return db->Query("INSERT INTO players (nick, gender, password_hash) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                   player.nick, player.gender, passwordHash)
             .Run() > 0;
}

// Leaves out the password hash, which only PasswordHashOf reads.
template <class Key>
std::optional<Player> Accounts::SelectPlayer(std::string_view where, const Key& key) const {
  const auto db = pool.Borrow();
  Statement row = db->Query("SELECT id, nick, gender FROM players WHERE " + std::string(where), key);
  if (!row.Step()) return std::nullopt;
  return Player{.id = row.Int(0), .nick = row.Text(1), .gender = row.Text(2)};
}

std::optional<Player> Accounts::FindPlayer(std::string_view nick) const { return SelectPlayer("nick = ?", nick); }

std::optional<std::string> Accounts::PasswordHashOf(std::int64_t playerId) const {
  const auto db = pool.Borrow();
  Statement row = db->Query("SELECT password_hash FROM players WHERE id = ?", playerId);
  if (!row.Step()) return std::nullopt;
  return row.Text(0);
}

}  // namespace gateway
