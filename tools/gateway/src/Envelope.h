#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gateway {

// A body that is not a request envelope. The message is ours and never echoes the body.
struct EnvelopeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The game sends one body per envelope; a few more are served, so a request cannot carry a hundred
// password guesses. Request data nests a few levels at most.
inline constexpr std::size_t kMaxEnvelopeBodies = 8;
inline constexpr int kMaxEnvelopeDepth = 32;
inline constexpr std::size_t kMaxEnvelopeBytes = 8 * 1024 * 1024;

struct RequestBody {
  std::string targetURI;
  nlohmann::json data;  // the body's first data record, always an object
};

// {"version":3,"headers":[],"bodies":[{"targetURI":…,"responseURI":…,"data":[{…}]}]}; throws EnvelopeError.
std::vector<RequestBody> ParseEnvelope(std::string_view text);

// One answer body per data record, in order: {"version":3,"headers":[],"bodies":[{"data":[{…}]}]}.
std::string WriteEnvelope(const std::vector<nlohmann::ordered_json>& answers);

}  // namespace gateway
