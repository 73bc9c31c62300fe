/*
 * Serves each connection on one worker thread, with the library reading and writing through a
 * stream that enforces the limits. A connection first takes a slot in its address's count; then
 * requests run in a loop: wait for a first byte, start the header deadline, let the library parse
 * and answer, release the corked output. A refusal is written from inside the stream, which then
 * stays broken, so the library sees only failed reads and can send nothing after it. The counts
 * are shared by the workers under a mutex.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace gateway {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::int64_t kStopCheckMs = 100;  // how soon a waiting connection notices the server stop

// One thread serves a connection from start to end, so a handler can set this without knowing its
// connection. Workers are reused, hence the reset when a connection begins.
thread_local bool closeAfterAnswer = false;

// Rounds toward zero: a deadline less than a millisecond away already gives 0, which callers treat
// as expired.
std::int64_t MsUntil(Clock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
}

// Polls in slices of at most kStopCheckMs: 250 ms becomes 100, 100 and 50. True can also mean a
// hang-up or a socket error, which the recv or send that follows then reports.
bool Await(int fd, short events, std::int64_t ms) {
  pollfd entry{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, static_cast<int>(std::clamp<std::int64_t>(ms, 0, kStopCheckMs)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (ms <= kStopCheckMs) return false;
    ms -= kStopCheckMs;
  }
}

// After a refusal the peer may still be sending: read that away for a moment before closing, so
// the refusal reaches it instead of being lost to a reset.
void DrainAndClose(int fd) {
  ::shutdown(fd, SHUT_WR);
  constexpr std::int64_t kLingerMs = 1000;
  // Fixed once for the whole drain, so a peer that never stops sending still frees the worker
  // after about a second.
  const auto until = Clock::now() + std::chrono::milliseconds(kLingerMs);
  std::array<char, 16 * 1024> sink{};
  for (std::int64_t left = kLingerMs; left > 0 && Await(fd, POLLIN, left); left = MsUntil(until)) {
    const ssize_t n = ::recv(fd, sink.data(), sink.size(), MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) break;
  }
}

void SetOption(int fd, int level, int name, int value) { ::setsockopt(fd, level, name, &value, sizeof value); }

// An address of another family gives an empty text and leaves the port untouched.
std::string AddressText(const sockaddr_storage& address, int* port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    if (port) *port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    if (port) *port = ntohs(in6.sin6_port);
  }
  return text;
}

std::string PeerOf(int fd, int* port = nullptr) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return AddressText(address, port);
}

const char* ReasonOf(int status) {
  switch (status) {
    case 408: return "Request Timeout";
    case 431: return "Request Header Fields Too Large";
    default: return "Service Unavailable";
  }
}

// A socket read against the request's deadlines: its headers must arrive within one deadline and
// its body within the next; past either, or past the header size, the stream answers and breaks.
class DeadlineStream final : public httplib::Stream {
 public:
  // Holds references only: the server, limits, events and peer text must outlive the stream.
  DeadlineStream(int fd, const httplib::Server& server, const ConnectionLimits& limits,
                 const ConnectionEvents& events, const std::string& peer)
      : fd(fd), server(server), limits(limits), events(events), peer(peer) {}

  // Waits for the next request's first byte; false when none comes in the idle time.
  bool AwaitRequest() {
    if (broken) return false;
    // Bytes left over from the previous read may already be the next request, and polling the
    // socket would not show them.
    if (next < filled) return true;
    const auto until = Clock::now() + std::chrono::milliseconds(limits.idleTimeoutMs);
    while (server.is_running()) {
      const std::int64_t left = MsUntil(until);
      if (left <= 0) return false;
      if (Await(fd, POLLIN, std::min(left, kStopCheckMs))) return true;
    }
    return false;
  }

  void BeginRequest() {
    inHeaders = true;
    headerBytes = 0;
    matched = 0;
    deadline = Clock::now() + std::chrono::milliseconds(limits.headerTimeoutMs);
    // Corked until EndRequest, so the separately written head and body leave together instead of
    // as small packets.
    SetOption(fd, IPPROTO_TCP, TCP_CORK, 1);
  }
  void EndRequest() { SetOption(fd, IPPROTO_TCP, TCP_CORK, 0); }
  bool Broken() const { return broken; }

  bool is_readable() const override { return next < filled || Await(fd, POLLIN, std::max<std::int64_t>(0, MsUntil(deadline))); }
  bool is_writable() const override { return !broken && Await(fd, POLLOUT, limits.writeTimeoutMs); }

  ssize_t read(char* ptr, size_t size) override {
    if (broken) return -1;
    // Fill overwrites the buffer from its start, so it may run only once everything in it has been
    // handed out.
    if (next == filled && !Fill()) return -1;
    const std::size_t count = std::min(size, filled - next);
    std::memcpy(ptr, buffer.data() + next, count);
    next += count;
    if (inHeaders && !Scan(ptr, count)) return -1;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, size_t size) override {
    std::size_t sent = 0;
    while (!broken && sent < size) {
      // The timeout covers one wait for room in the send buffer and starts afresh after a partial
      // send.
      if (!Await(fd, POLLOUT, limits.writeTimeoutMs)) {
        broken = true;
        break;
      }
      // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
      // which ends the process by default.
      const ssize_t n = ::send(fd, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        broken = true;
      }
    }
    return broken ? -1 : static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = PeerOf(fd, &port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) ip = AddressText(address, &port);
  }
  socket_t socket() const override { return fd; }

  // Answers with a fixed refusal and ends the connection.
  void Refuse(int status, std::string_view message) {
    if (broken) return;
    const std::string body = events.errorBody(message);
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
                             "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n";
    write(head.data(), head.size());
    write(body.data(), body.size());
    // Set only after both writes, since write() sends nothing once the stream is broken. It also
    // keeps a second refusal from following the first.
    broken = true;
    events.refused(peer, status, message);
  }

 private:
  bool Fill() {
    for (;;) {
      const std::int64_t left = MsUntil(deadline);
      if (left <= 0 || !server.is_running()) break;
      // Waits in short slices so that the loop sees a server stop soon; running out of a slice is
      // not yet a timeout.
      if (!Await(fd, POLLIN, std::min(left, kStopCheckMs))) continue;
      const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (n > 0) {
        next = 0;
        filled = static_cast<std::size_t>(n);
        return true;
      }
      // 0 means the peer closed its side, and errno says nothing then. Neither case gets a
      // refusal.
      if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        broken = true;
        return false;
      }
    }
    // The loop also ends when the server stops; only a missed deadline is answered with 408.
    if (server.is_running()) Refuse(408, "the request came too slowly");
    broken = true;
    return false;
  }

  // Finds the blank line that ends the headers and starts the body's deadline.
  bool Scan(const char* bytes, std::size_t count) {
    static constexpr char kEnd[] = "\r\n\r\n";
    for (std::size_t i = 0; i < count; ++i) {
      // `matched` survives between reads, so a blank line split over two of them is still found. A
      // mismatching '\r' may itself begin the ending, so it counts as 1: "\r\r\n" goes 1, 1, 2.
      matched = bytes[i] == kEnd[matched] ? matched + 1 : (bytes[i] == '\r' ? 1 : 0);
      if (matched == 4) {
        inHeaders = false;
        // One deadline for the whole body, not renewed by later reads. Any bytes after the blank
        // line in this chunk already belong to the body.
        deadline = Clock::now() + std::chrono::milliseconds(limits.bodyTimeoutMs);
        return true;
      }
    }
    headerBytes += count;
    if (headerBytes <= limits.maxHeaderBytes) return true;
    Refuse(431, "the request headers are too large");
    return false;
  }

  int fd;
  const httplib::Server& server;
  const ConnectionLimits& limits;
  const ConnectionEvents& events;
  const std::string& peer;
  std::array<char, 16 * 1024> buffer{};
  std::size_t next = 0;
  std::size_t filled = 0;
  bool broken = false;
  bool inHeaders = true;
  std::size_t headerBytes = 0;
  int matched = 0;
  Clock::time_point deadline = Clock::now();
};
}  // namespace

GuardedServer::GuardedServer(ConnectionLimits givenLimits, ConnectionEvents givenEvents)
    : limits(givenLimits), events(std::move(givenEvents)) {
  const int workers = limits.workers;
  // Copies the count instead of capturing the server, so the factory does not depend on the
  // object's address.
  new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
  set_tcp_nodelay(true);
}

void GuardedServer::WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

void GuardedServer::CloseAfterAnswer() { closeAfterAnswer = true; }

bool GuardedServer::AdmitPeer(const std::string& peer) {
  std::lock_guard lock(peersMutex);
  // A new address starts at 0. With perPeer at 128 the 128th open connection is admitted and the
  // next refused.
  int& open = openByPeer[peer];
  if (open >= limits.perPeer) return false;
  ++open;
  return true;
}

void GuardedServer::ReleasePeer(const std::string& peer) {
  std::lock_guard lock(peersMutex);
  // Dropping the entry at zero keeps the map to addresses with open connections.
  if (--openByPeer[peer] <= 0) openByPeer.erase(peer);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  const std::string peer = PeerOf(sock);
  SetOption(sock, IPPROTO_TCP, TCP_NODELAY, 1);
  DeadlineStream stream(sock, *this, limits, events, peer);
  bool refused = false;
  // A connection turned away here was never counted, so only the other branch releases a slot.
  if (!AdmitPeer(peer)) {
    stream.BeginRequest();
    stream.Refuse(503, "too many connections from this address");
    stream.EndRequest();
    refused = true;
  } else {
    bool closed = false;
    closeAfterAnswer = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && !closed && stream.AwaitRequest(); --left) {
      stream.BeginRequest();
      // The last request allowed on this connection is passed as closing, so its answer can tell
      // the client.
      const bool served = process_request(stream, left == 1, closed, nullptr);
      stream.EndRequest();
      // An unread body needs the drain as much as a refusal does: closing over unread bytes can
      // reset the connection and lose the answer.
      refused = stream.Broken() || closeAfterAnswer;
      if (!served || refused) break;
    }
    ReleasePeer(peer);
  }
  if (refused) DrainAndClose(sock);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

}  // namespace gateway
