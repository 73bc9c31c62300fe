#pragma once
// A lean HTTP/1.1 keep-alive client for the load bench: one write per request and usually one
// read per answer, so the bench spends little of the machine that the gateway and the database
// should have. Speaks just what the gateway answers: a status line, headers and Content-Length.
#include <optional>
#include <string>
#include <string_view>

namespace bench {

struct Answer {
  int status = 0;
  std::string body;
};

class KeepAliveClient {
 public:
  explicit KeepAliveClient(int port) : port(port) {}
  KeepAliveClient(const KeepAliveClient&) = delete;
  KeepAliveClient& operator=(const KeepAliveClient&) = delete;
  ~KeepAliveClient();

  // POSTs a JSON body; nothing when the connection failed or the answer could not be read (the
  // next call connects again).
  std::optional<Answer> PostJson(std::string_view path, std::string_view body);

 private:
  bool Connect();
  void Close();
  // Sends the request on the connection (a new one when closed) and reads its answer.
  std::optional<Answer> Exchange();
  bool ReadAnswer(Answer& answer);

  int port;
  int socket = -1;
  std::string request;  // kept, so its buffer is reused
  std::string buffer;   // what was read and not yet taken
  bool closedUnanswered = false;  // the last exchange found the connection closed by the server
};

}  // namespace bench
