/*
 * Reads the whole seed file, lets Json fill Seed through the Fields templates, and copies out one
 * player's nick and password. Each stage that fails sets its own error text and returns nothing.
 */
#include "TestPlayerSeed.h"

#include <vector>

#include "engine/resources/FileIo.h"
#include "engine/services/Json.h"

namespace {

struct SeedPlayer {
    // Optional, so that a player lacking either entry can be told apart and passed over.
    std::optional<std::string> nick;
    std::optional<std::string> password;
    template <class V>
    void Fields(V& v) {
        v("nick", nick);
        v("password", password);
    }
};

struct Seed {
    std::vector<SeedPlayer> players;
    template <class V>
    void Fields(V& v) {
        v("players", players);
    }
};

}  // namespace

std::optional<HarnessScenes::TestPlayer> ReadTestPlayer(const std::string& seedPath, std::string& error) {
    const std::optional<std::vector<uint8_t>> bytes = engine::ReadFileBytes(seedPath);
    if (!bytes) {
        error = "cannot read " + seedPath;
        return std::nullopt;
    }
    Seed seed;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!engine::Json::FromText(text, seed, engine::Json::FileLimits)) {
        error = seedPath + " is not a gateway seed";
        return std::nullopt;
    }
    const SeedPlayer* chosen = nullptr;
    for (const SeedPlayer& player : seed.players) {
        if (!player.nick || !player.password || player.password->empty()) continue;
        // The first usable player is the fallback; HarnessPlayerNick replaces it wherever it comes
        // in the list, and ends the search.
        if (!chosen || *player.nick == HarnessPlayerNick) chosen = &player;
        if (*player.nick == HarnessPlayerNick) break;
    }
    if (!chosen) {
        error = seedPath + " names no player with a password";
        return std::nullopt;
    }
    return HarnessScenes::TestPlayer{*chosen->nick, *chosen->password};
}
