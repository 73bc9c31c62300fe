#pragma once

namespace gateway {

class Database;

// Creates the tables of an empty database; leaves an existing one as it is.
void CreateSchema(Database& db);

}  // namespace gateway
