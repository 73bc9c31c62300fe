#pragma once

#include <cstdint>

namespace gateway {

// (session ticket XOR key) + increment, wrapping around in 32 bits exactly as the client computes it.
constexpr std::int32_t CounterSignature(std::int32_t sessionTicket, std::int32_t key, std::int32_t increment) {
  const std::uint32_t mixed = static_cast<std::uint32_t>(sessionTicket) ^ static_cast<std::uint32_t>(key);
  return static_cast<std::int32_t>(mixed + static_cast<std::uint32_t>(increment));
}

}  // namespace gateway
