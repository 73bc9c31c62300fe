#pragma once

#include "GatewayDefaults.h"
#include "LoginThrottle.h"
#include "Sessions.h"
#include "ConnectionLimits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gateway {

struct GatewayOptions {
  // An SQLite file, ":memory:" for a database that lives as long as the server, or a PostgreSQL
  // URI ("postgresql://user@host:port/database") that several gateways may share.
  std::string databasePath = ":memory:";
  // Database connections, so requests run side by side; 0: one per core (32 on PostgreSQL).
  int databaseConnections = 0;
  // SQLite: each commit waits for the disk, so an answered save survives a power cut as well as a
  // crash, at one disk flush per save.
  bool syncEveryCommit = false;
  // Seed file applied at construction; empty for none.
  std::string seedPath;
  std::int32_t counterSignatureKey = kDefaultCounterSignatureKey;
  std::string bindAddress = kDefaultBindAddress;
  // Rounds for passwords hashed from now on; stored hashes keep their own count.
  int passwordIterations = kDefaultPasswordIterations;
  // Web pages (exact origins such as "http://127.0.0.1:8000") whose scripts may call the gateway;
  // a page the gateway serves itself (its origin matches the Host) always may.
  std::vector<std::string> allowedOrigins;
  // A folder served read-only at "/" (the web build with its host page); empty: none.
  std::string webRoot;
  SessionLifetimes lifetimes;
  ThrottleSettings throttle;
  ConnectionLimits connections;
  // Receives every log line, one audit line per request; empty: standard output. Called from the
  // server's threads, one at a time.
  std::function<void(const std::string&)> log;
  // Milliseconds since 1970-01-01 UTC; empty: the system clock.
  std::function<std::int64_t()> clock;
};

// The local gateway: answers the game's request envelopes on "/rest/<Service>/amfJson" over HTTP.
class GatewayServer {
 public:
  // Opens (or creates) the database and applies the seed; throws std::runtime_error on failure.
  explicit GatewayServer(GatewayOptions options);
  GatewayServer(const GatewayServer&) = delete;
  GatewayServer& operator=(const GatewayServer&) = delete;
  ~GatewayServer();

  // Listens on the bind address and serves on a background thread. Port 0 picks a free port.
  // Returns the bound port; throws std::runtime_error when the port cannot be bound. Call once.
  int Start(int port);
  // Stops serving and waits for the background thread; safe to call more than once.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace gateway
