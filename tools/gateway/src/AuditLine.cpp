/*
 * Builds one audit line from a millisecond clock reading, a peer and an outcome: 1250, no peer and
 * "x" give "1970-01-01T00:00:01.250Z - x".
 */
#include "AuditLine.h"

#include <ctime>

namespace gateway {

std::string AuditLine(std::int64_t nowMs, std::string_view peer, std::string_view outcome) {
  const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[40];
  const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(nowMs % 1000));
  std::string line(stamp, length);
  line += millis;
  line += ' ';
  // The dash keeps the outcome in the third column.
  line += peer.empty() ? "-" : peer;
  line += ' ';
  line += outcome;
  return line;
}

}  // namespace gateway
