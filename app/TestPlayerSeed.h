#pragma once
// The harness's test player, read from the local gateway's seed file so no password is written
// in the code.
#include <optional>
#include <string>

#include "scenes/HarnessScenes.h"

/// The seed's first player (its nick and password); nothing, with the reason, when the file is
/// missing or has no such player.
std::optional<HarnessScenes::TestPlayer> ReadTestPlayer(const std::string& seedPath, std::string& error);
