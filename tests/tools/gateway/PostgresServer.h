#pragma once

#include <string>

namespace gateway::test {

// A PostgreSQL server of the test's own: a fresh cluster in a temporary folder, listening only on
// 127.0.0.1 at a free port, stopped and removed at the end. Needs no system service; as root it
// runs as the "postgres" account, which the server requires.
class PostgresServer {
 public:
  PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;
  ~PostgresServer();

  // False when the server programs are not installed (the test then skips).
  bool Installed() const { return !binaries.empty(); }
  bool Running() const { return running; }
  // "postgresql://gateway@127.0.0.1:PORT/postgres"
  std::string Uri() const;
  // The same database through the server's Unix-domain socket, as a gateway on its machine reaches it.
  std::string SocketUri() const;

 private:
  int Run(const std::string& program, const std::string& arguments) const;

  std::string binaries;
  std::string folder;
  int port = 0;
  bool running = false;
};

}  // namespace gateway::test
