#pragma once
// The log in the browser's console: each line at its own level (info, warning, error), its colour
// and bold marks as console styles.

namespace engine {

/// Sends every log line from now on to the browser's console instead of standard error.
void RouteLogToBrowserConsole();

}  // namespace engine
