#pragma once

#include "ConnectionPool.h"

#include <memory>
#include <string>

namespace gateway {

// True for a PostgreSQL connection URI ("postgresql://…" or "postgres://…").
bool IsPostgresLocation(const std::string& location);

// The store at `location` (an SQLite file, ":memory:", or a PostgreSQL URI) with its tables
// created, behind a pool of up to `connections` connections. Throws DatabaseError.
std::unique_ptr<ConnectionPool> OpenStorage(const std::string& location, int connections);

}  // namespace gateway
