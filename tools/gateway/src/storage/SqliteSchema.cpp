/*
 * Creates the gateway's tables through the general Database interface and records the schema
 * version in SQLite's user_version. The version is read first, so a file with a higher number is
 * refused before anything is written; otherwise the tables and the number are committed in one
 * transaction.
 */
#include "Schema.h"

#include "Database.h"

namespace gateway {

namespace {
// Compared with the number stored in the file: 0 (a new file) and 1 go on to the table script, 2
// or more throws.
constexpr int kSchemaVersion = 1;

// One script of several statements, run by a single Execute. The referenced tables come before
// those that refer to them. A row in states needs its slots row first, since its foreign key
// covers player, application and slot number together.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS applications (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  version TEXT NOT NULL,
  deployment_type TEXT NOT NULL,
  save_state_enabled INTEGER NOT NULL,
  save_score_enabled INTEGER NOT NULL,
  save_state_max_slots INTEGER NOT NULL,
  urn_service_url TEXT NOT NULL,
  app_urn_path TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  nick TEXT NOT NULL UNIQUE,
  gender TEXT NOT NULL,
  password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  player_id INTEGER REFERENCES players(id) ON DELETE SET NULL,
  session_ticket INTEGER NOT NULL,
  alive INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS switch_user_tokens (
  token_hash TEXT PRIMARY KEY,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  client_key INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS slots (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  slot_number INTEGER NOT NULL,
  metadata TEXT NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, application_id, slot_number));
CREATE TABLE IF NOT EXISTS states (
  player_id INTEGER NOT NULL,
  application_id INTEGER NOT NULL,
  slot_number INTEGER NOT NULL,
  name TEXT NOT NULL,
  state TEXT NOT NULL,
  PRIMARY KEY (player_id, application_id, slot_number, name),
  FOREIGN KEY (player_id, application_id, slot_number)
    REFERENCES slots(player_id, application_id, slot_number) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS ranks (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  slot_number INTEGER NOT NULL,
  score INTEGER NOT NULL,
  time INTEGER NOT NULL,
  finished INTEGER NOT NULL,
  answer TEXT NOT NULL,
  level INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, application_id, slot_number));
CREATE TABLE IF NOT EXISTS counters (
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (application_id, key));
)sql";
}  // namespace

void CreateSchema(Database& db) {
  Statement version = db.Prepare("PRAGMA user_version");
  version.Step();
  const auto found = version.Int(0);
  if (found > kSchemaVersion) {
    throw DatabaseError("the database was written by a newer gateway (schema " + std::to_string(found) + ")");
  }
  // user_version is part of the database file and follows the transaction, so the new number can't
  // be stored without the tables.
  Transaction transaction(db);
  db.Execute(kTables);
  db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  transaction.Commit();
}

}  // namespace gateway
