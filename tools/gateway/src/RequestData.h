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

// Reads one data record of a request with the client's rules: a missing or null key is the empty
// value; a value of the wrong type is a RequestError.
class RequestData {
 public:
  explicit RequestData(const nlohmann::json& record) : record(record) {}

  std::string Text(std::string_view key) const;
  std::int32_t Int(std::string_view key) const;
  bool Bool(std::string_view key) const;
  std::vector<std::string> TextList(std::string_view key) const;
  std::vector<RequestData> RecordList(std::string_view key) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;

  const nlohmann::json& record;
};

}  // namespace gateway
