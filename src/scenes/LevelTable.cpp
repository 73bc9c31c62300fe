/*
 * Reads the level and suspect tables from JSON assets, each once on first use, and keeps the
 * result for the rest of the run. A failed load is kept too: the list stays empty or short and is
 * not tried again. LoadJson fetches and parses, ReadTable catches fields of the wrong type, and
 * the two accessors turn entries into structs.
 */
#include "scenes/LevelTable.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Json.h"

namespace {

std::optional<engine::Json::Value> LoadJson(const char* path) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset) {
        engine::Log::Error(std::string("The game data ") + path + " is missing");
        return std::nullopt;
    }
    // A parse error is logged but does not return early, so callers check both that there is a
    // value and that its outer type is right.
    auto json = engine::Json::Parse(asset->text, engine::Json::AssetLimits);
    if (!json) engine::Log::Error(std::string("The game data ") + path + " is broken: " + json.error);
    return std::move(json.value);
}

// Reads one table; a field of the wrong type is reported and the table read as far as it went.
template <class Read>
void ReadTable(const char* path, Read read) {
    // The try surrounds the whole loop, not one entry. If the third of five entries has text as
    // its "id", the first two stay and the last three are lost.
    try {
        read();
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string("The game data ") + path + " has a field of the wrong type: " + error.what());
    }
}

// The type is checked before the read, so a missing, non-text or unreadable colour gives the
// fallback without throwing and the rest of the table is still read.
engine::Color ColorField(const engine::Json::Value& entry, const char* key, engine::Color fallback) {
    auto found = entry.find(key);
    engine::Color color;
    if (found != entry.end() && found->is_string() && engine::Color::FromHex(found->get<std::string>().c_str(), color))
        return color;
    return fallback;
}

}  // namespace

const std::vector<LevelEntry>& Levels() {
    static const std::vector<LevelEntry> levels = [] {
        std::vector<LevelEntry> list;
        auto json = LoadJson("Data/levels");
        if (!json || !json->is_array()) return list;
        ReadTable("Data/levels", [&] {
            for (const auto& entry : *json) {
                // value() throws on anything but an object, which would end the whole table;
                // skipping loses just this entry.
                if (!entry.is_object()) continue;
                LevelEntry level;
                level.id = entry.value("id", 0);
                level.image = entry.value("image", std::string());
                level.bonus = entry.value("bonus", false);
                // The level's own default goes in as the fallback, so the defaults live in
                // LevelEntry alone.
                level.pixelColor = ColorField(entry, "pixelColor", level.pixelColor);
                level.backgroundColor = ColorField(entry, "backgroundColor", level.backgroundColor);
                level.bucketCount = entry.value("bucketCount", 0);
                list.push_back(level);
            }
        });
        // Outside ReadTable, so a table cut short is sorted as well. Levels with equal ids end up
        // in no fixed order.
        std::sort(list.begin(), list.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.id < b.id; });
        return list;
    }();
    return levels;
}

int BonusLevelCount() {
    return static_cast<int>(std::count_if(Levels().begin(), Levels().end(), [](const LevelEntry& l) { return l.bonus; }));
}

const SuspectLineUp& Suspects() {
    static const SuspectLineUp lineUp = [] {
        SuspectLineUp result;
        auto json = LoadJson("Data/suspects");
        if (!json || !json->is_object()) return result;
        auto suspects = json->find("suspects");
        if (suspects == json->end() || !suspects->is_array()) return result;
        ReadTable("Data/suspects", [&] {
            // Read before the loop, because each suspect's id is compared with it.
            const std::string offender = json->value("offender", std::string());
            for (const auto& entry : *suspects) {
                if (!entry.is_object()) continue;
                SuspectEntry suspect;
                suspect.id = entry.value("id", std::string());
                suspect.levelId = entry.value("levelId", 0);
                suspect.name = entry.value("name", std::string());
                suspect.card = entry.value("card", std::string());
                // Without a match the id stays -1; with several, the last one counts.
                if (suspect.id == offender) result.offenderLevelId = suspect.levelId;
                result.suspects.push_back(suspect);
            }
        });
        return result;
    }();
    return lineUp;
}
