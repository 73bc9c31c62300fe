#pragma once

#include <cstddef>
#include <cstdint>

namespace gateway {

struct ConnectionLimits {
  std::int64_t headerTimeoutMs = 10'000;  // from a request's first byte to the end of its headers
  std::int64_t bodyTimeoutMs = 30'000;    // from the end of the headers to the end of the body
  std::int64_t idleTimeoutMs = 5'000;     // a kept-alive connection waiting for its next request
  std::int64_t writeTimeoutMs = 10'000;
  std::size_t maxHeaderBytes = 32 * 1024;
  int perPeer = 128;  // the load bench keeps 64 connections open from one address
  int workers = 256;  // a connection holds a worker while it is open
};

}  // namespace gateway
