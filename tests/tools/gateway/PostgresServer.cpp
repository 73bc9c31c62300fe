/*
 * Runs a private PostgreSQL cluster for the tests by calling the installed initdb and pg_ctl. The
 * constructor finds the programs, prepares a folder, creates the cluster and starts it; a step
 * that fails returns early and leaves `running` false. The destructor stops the server before it
 * deletes the folder. Both go through Run, which starts a program in a child process and reports
 * its exit code.
 */
#include "PostgresServer.h"

#include "GatewayTestSupport.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace gateway::test {

namespace {
namespace fs = std::filesystem;

// The newest installed server's program folder, e.g. /usr/lib/postgresql/15/bin.
std::string FindBinaries() {
  std::vector<fs::path> found;
  std::error_code error;
  // With the error_code overload a missing folder yields an empty loop instead of an exception,
  // and the empty result makes Installed() false.
  for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
    if (fs::exists(version.path() / "bin" / "initdb") && fs::exists(version.path() / "bin" / "pg_ctl")) {
      found.push_back(version.path() / "bin");
    }
  }
  if (found.empty()) return {};
  std::sort(found.begin(), found.end());
  return found.back().string();
}

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port is left at 0, so bind picks a free one and getsockname reads it back. The socket is
  // closed before returning so that the server can take the port.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}
}  // namespace

PostgresServer::PostgresServer() : binaries(FindBinaries()) {
  if (!Installed()) return;
  folder = TempPath("postgres");
  fs::remove_all(folder);
  fs::create_directories(folder);
  // As root, Run switches to the postgres account, which must own the folder to write the cluster
  // and logs into it.
  if (::geteuid() == 0) {
    const passwd* account = ::getpwnam("postgres");
    if (account == nullptr || ::chown(folder.c_str(), account->pw_uid, account->pw_gid) != 0) return;
  }
  port = FreeLoopbackPort();
  const std::string data = folder + "/data";
  if (Run("initdb", "-D " + data + " -U gateway --auth=trust -E UTF8 --no-sync") != 0) return;
  // fsync=off gives up durability after a crash, which doesn't matter for a cluster that is
  // deleted. `-k` puts the socket in the folder, where SocketUri looks for it.
  const std::string settings = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port) + " -k " + folder +
                               " -c fsync=off -c max_connections=200";
  // `-w` waits until the server is ready, so Running() means that it accepts connections. The
  // escaped quotes keep the settings together as one `-o` argument in Run's shell.
  running = Run("pg_ctl", "-D " + data + " -l " + folder + "/server.log -w -o \"" + settings + "\" start") == 0;
}

PostgresServer::~PostgresServer() {
  if (running) Run("pg_ctl", "-D " + folder + "/data -m immediate -w stop");
  if (!folder.empty()) fs::remove_all(folder);
}

std::string PostgresServer::Uri() const {
  return "postgresql://gateway@127.0.0.1:" + std::to_string(port) + "/postgres";
}

std::string PostgresServer::SocketUri() const {
  return "postgresql://gateway@/postgres?host=" + folder + "&port=" + std::to_string(port);
}

// The server refuses to run as root, so as root the programs run as the postgres account.
int PostgresServer::Run(const std::string& program, const std::string& arguments) const {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0) {
      // The group has to change first: after setuid the process is no longer root and may not
      // change it.
      const passwd* account = ::getpwnam("postgres");
      if (account == nullptr || ::setgid(account->pw_gid) != 0 || ::setuid(account->pw_uid) != 0) ::_exit(126);
    }
    const std::string command = "exec " + binaries + "/" + program + " " + arguments + " >>" + folder +
                                "/commands.log 2>&1";
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A program ended by a signal gives -1, which callers treat as a failure like any nonzero code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace gateway::test
