#pragma once

#include "ConnectionPool.h"

#include <memory>
#include <string>

namespace gateway {

// True for a PostgreSQL connection URI ("postgresql://…" or "postgres://…").
bool IsPostgresLocation(const std::string& location);

struct StorageSettings {
  // An SQLite file, ":memory:", or a PostgreSQL URI.
  std::string location;
  int connections = 1;
  // SQLite: every commit waits for the disk, so an answered save survives a power cut too; without
  // it a commit survives the gateway's crash or kill, and a power cut may take the latest back.
  bool syncEveryCommit = false;
};

// The store with its tables created, behind a pool of connections. Throws DatabaseError.
std::unique_ptr<ConnectionPool> OpenStorage(const StorageSettings& settings);

}  // namespace gateway
