#pragma once

#include "ConnectionLimits.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gateway {


// What the server cannot answer through the routes: a refusal's body and its audit line.
struct ConnectionEvents {
  std::function<std::string(std::string_view message)> errorBody;
  std::function<void(std::string_view peer, int status, std::string_view message)> refused;
};

// An HTTP server whose connections keep to deadlines and a per-peer bound, so slow or many
// connections cannot take every worker. Answers go out in one piece with no delay (TCP_NODELAY,
// corked while written).
class GuardedServer : public httplib::Server {
 public:
  GuardedServer(ConnectionLimits limits, ConnectionEvents events);

  // After binding: lets a burst of connections wait for the accept loop instead of being dropped
  // (the library listens with a backlog of 5).
  void WidenBacklog();

  // The request served on this thread ends its connection after its answer (its body was not read).
  static void CloseAfterAnswer();

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool AdmitPeer(const std::string& peer);
  void ReleasePeer(const std::string& peer);

  ConnectionLimits limits;
  ConnectionEvents events;
  std::mutex peersMutex;
  std::unordered_map<std::string, int> openByPeer;
};

}  // namespace gateway
