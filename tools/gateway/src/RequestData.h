#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gateway {

// A request the gateway cannot serve. The message is ours and never echoes what was sent, so it
// is safe to log and to answer with.
struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Texts are short (a nick, a token, a key) unless the field says otherwise; lists are short too.
inline constexpr std::size_t kShortTextBytes = 256;
inline constexpr std::size_t kLongTextBytes = 64 * 1024;
inline constexpr std::size_t kUnboundedText = SIZE_MAX;  // only the request size limits it
inline constexpr std::size_t kMaxListEntries = 64;

// Reads one data record of a request with the client's rules: a missing or null key is the empty
// value; a value of the wrong type or beyond its size is a RequestError.
class RequestData {
 public:
  RequestData(const nlohmann::json& record, std::string_view peer) : record(record), peer(peer) {}

  std::string Text(std::string_view key, std::size_t maxBytes = kShortTextBytes) const;
  std::int32_t Int(std::string_view key) const;
  bool Bool(std::string_view key) const;
  std::vector<std::string> TextList(std::string_view key) const;
  std::vector<RequestData> RecordList(std::string_view key) const;
  // The address the request came from.
  std::string_view Peer() const { return peer; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  const nlohmann::json& List(std::string_view key, std::string_view expected) const;

  const nlohmann::json& record;
  std::string_view peer;
};

}  // namespace gateway
