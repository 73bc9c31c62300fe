/*
 * Turns stored text into a progress record plus a note of what was not understood. Text that fails
 * to parse, is no object or has no level list gives a problem and no record. Past those checks
 * there is always a record, and a problem beside it tells the caller that saving it again could
 * lose something.
 */
#include "game/progress/StoredRecord.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/services/Json.h"

namespace {

using engine::Json::Value;

const char* KindOf(const Value& json) {
    if (json.is_object()) return "a record";
    if (json.is_array()) return "a list";
    if (json.is_string()) return "a text";
    if (json.is_number()) return "a number";
    if (json.is_boolean()) return "true or false";
    return "null";
}

/// A key for the log: quoted, and cut short, since it comes from the file.
std::string Quoted(const std::string& key) {
    constexpr size_t shown = 40;
    return "\"" + (key.size() > shown ? key.substr(0, shown) + "…" : key) + "\"";
}

/// Walks a record's fields for their names: the record's own list of the keys it knows.
struct KeyNames {
    // With false, SavableData::Fields does not return early on an empty levelsInProgress, so that
    // key is collected as well. Otherwise a file with a half-painted level would have it reported
    // as unknown.
    static constexpr bool writes = false;
    std::vector<std::string> names;
    template <class T>
    void operator()(std::string_view key, T&) {
        names.emplace_back(key);
    }
};

/// What of a record the reading rules would quietly drop or change.
std::vector<std::string> NotUnderstood(const Value& json, const std::optional<std::string>& duplicateKey) {
    std::vector<std::string> problems;
    if (duplicateKey) problems.push_back("the key " + Quoted(*duplicateKey) + " is given twice");
    // Relies on Read having checked that the list is there, since at() fails on a missing key.
    const auto& levels = json.at("levelsAreFinished");
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].is_boolean()) {
            problems.push_back("level " + std::to_string(i) + " is " + KindOf(levels[i]) + ", not true or false");
            // One wrong entry is enough for the note: [true, 1, "x"] reports only that level 1 is
            // a number.
            break;
        }
    }
    const std::array<const char*, 2> flags{"offenderWasSelected", "bonusIntroWasPlayed"};
    for (const char* flag : flags) {
        auto found = json.find(flag);
        // A flag that is absent is no problem; only one present with another type is.
        if (found != json.end() && !found->is_boolean()) {
            problems.push_back(std::string("\"") + flag + "\" is " + KindOf(*found) + ", not true or false");
        }
    }
    // A field added to the record is known here too.
    KeyNames collect;
    SavableData().Fields(collect);
    const std::vector<std::string>& known = collect.names;
    size_t unknown = 0;
    std::string firstUnknown;
    for (const auto& item : json.items()) {
        // The count goes up only for keys not in the known list, and the name is kept just for the
        // first. Three unknown keys give that name and "(and 2 more)".
        if (std::find(known.begin(), known.end(), item.key()) == known.end() && unknown++ == 0) firstUnknown = item.key();
    }
    if (unknown > 0) {
        problems.push_back("the key " + Quoted(firstUnknown) + " is unknown" +
                           (unknown > 1 ? " (and " + std::to_string(unknown - 1) + " more)" : std::string()));
    }
    return problems;
}

}  // namespace

StoredRecord StoredRecord::Read(std::string_view text) {
    StoredRecord stored;
    engine::Json::Parsed<Value> json = engine::Json::Parse(text, engine::Json::FileLimits);
    if (!json) {
        stored.problem = json.error;
        return stored;
    }
    if (!json->is_object()) {
        stored.problem = std::string(KindOf(*json)) + ", not a record";
        return stored;
    }
    auto list = json->find("levelsAreFinished");
    if (list == json->end() || !list->is_array()) {
        stored.problem = "no list of finished levels";
        return stored;
    }
    // Has to follow the checks above, as it reads the level list without testing for it.
    std::vector<std::string> problems = NotUnderstood(*json, json.duplicateKey);
    for (const std::string& problem : problems) stored.problem += (stored.problem.empty() ? "" : "; ") + problem;
    // Set even when problems were found: the caller tells a partial record by having both a record
    // and a problem.
    stored.record.emplace();
    engine::Json::FromJson(*json, *stored.record);
    return stored;
}
