#pragma once
// The harness's test player, read from the local gateway's seed file so no password is written
// in the code.
#include <optional>
#include <string>

#include "scenes/HarnessScenes.h"

/// The harness's own player, so its tests never touch the demo player's saved progress.
inline constexpr const char* HarnessPlayerNick = "zkousec";

/// The seed's player of that nick, else its first player; nothing, with the reason, when the file
/// is missing or names no player with a password.
std::optional<HarnessScenes::TestPlayer> ReadTestPlayer(const std::string& seedPath, std::string& error);
