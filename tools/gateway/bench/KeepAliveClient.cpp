#include "KeepAliveClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <strings.h>

namespace bench {

namespace {
constexpr int kTimeoutSeconds = 30;

// The value of a header in a block of headers, by name without regard to case.
std::optional<std::string_view> Header(std::string_view headers, std::string_view name) {
  for (std::size_t at = headers.find("\r\n"); at != std::string_view::npos;) {
    const std::size_t start = at + 2;
    const std::size_t end = headers.find("\r\n", start);
    const std::string_view line = headers.substr(start, end == std::string_view::npos ? end : end - start);
    if (line.size() > name.size() && line[name.size()] == ':' &&
        strncasecmp(line.data(), name.data(), name.size()) == 0) {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
    at = end;
  }
  return std::nullopt;
}
}  // namespace

KeepAliveClient::~KeepAliveClient() { Close(); }

void KeepAliveClient::Close() {
  if (socket >= 0) ::close(socket);
  socket = -1;
  buffer.clear();
}

bool KeepAliveClient::Connect() {
  socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return false;
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const timeval timeout{kTimeoutSeconds, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    Close();
    return false;
  }
  return true;
}

std::optional<Answer> KeepAliveClient::PostJson(std::string_view path, std::string_view body) {
  request.assign("POST ").append(path).append(" HTTP/1.1\r\nHost: 127.0.0.1:").append(std::to_string(port));
  request.append("\r\nContent-Type: application/json\r\nContent-Length: ").append(std::to_string(body.size()));
  request.append("\r\n\r\n").append(body);
  // A kept connection may have been closed by the server while it sat idle (while the bench
  // signed its other players in): when it was closed before a byte of the answer came back, the
  // request goes again on a new connection, once.
  const bool kept = socket >= 0;
  if (auto answer = Exchange()) return answer;
  if (!kept || !closedUnanswered) return std::nullopt;
  return Exchange();
}

std::optional<Answer> KeepAliveClient::Exchange() {
  closedUnanswered = false;
  if (socket < 0 && !Connect()) return std::nullopt;
  for (std::size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      closedUnanswered = errno == EPIPE || errno == ECONNRESET;
      Close();
      return std::nullopt;
    }
    sent += static_cast<std::size_t>(n);
  }
  Answer answer;
  if (!ReadAnswer(answer)) {
    Close();
    return std::nullopt;
  }
  return answer;
}

bool KeepAliveClient::ReadAnswer(Answer& answer) {
  char chunk[16384];
  bool begun = false;
  const auto readMore = [&] {
    ssize_t n;
    do {
      n = ::recv(socket, chunk, sizeof chunk, 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      // Closed, not timed out: the server never took the request up.
      closedUnanswered = !begun && (n == 0 || errno == ECONNRESET);
      return false;
    }
    begun = true;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  };
  std::size_t headersEnd;
  while ((headersEnd = buffer.find("\r\n\r\n")) == std::string::npos)
    if (!readMore()) return false;
  const std::string_view headers(buffer.data(), headersEnd);
  // "HTTP/1.1 200 OK"
  if (headers.size() < 12 || std::from_chars(headers.data() + 9, headers.data() + 12, answer.status).ec != std::errc{})
    return false;
  const auto length = Header(headers, "Content-Length");
  std::size_t bodyLength = 0;
  if (!length || std::from_chars(length->data(), length->data() + length->size(), bodyLength).ec != std::errc{})
    return false;
  const std::size_t total = headersEnd + 4 + bodyLength;
  while (buffer.size() < total)
    if (!readMore()) return false;
  answer.body.assign(buffer, headersEnd + 4, bodyLength);
  // The server ends a connection after so many requests; the next call connects again.
  const auto connection = Header(headers, "Connection");
  const bool closing = connection && strncasecmp(connection->data(), "close", 5) == 0;
  buffer.erase(0, total);
  if (closing) Close();
  return true;
}

}  // namespace bench
