#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gateway {

// "2026-05-01T12:00:00.250Z 127.0.0.1 Token.login fail": when (UTC), from where, what and how it
// ended. The outcome comes from the gateway's own words, never from the request.
std::string AuditLine(std::int64_t nowMs, std::string_view peer, std::string_view outcome);

}  // namespace gateway
