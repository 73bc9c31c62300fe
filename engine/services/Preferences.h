#pragma once
// Text values by key, kept as one JSON object in a file of the data folder. The file is read on
// first use and written atomically by Save (and on destruction when something changed).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/FileResult.h"
#include "engine/services/JsonValue.h"
#include "engine/services/PersistentData.h"

namespace engine {

class Preferences {
public:
    static constexpr std::string_view DefaultFileName = "preferences.json";

    explicit Preferences(PersistentData& data, std::string fileName = std::string(DefaultFileName));
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::optional<std::string> Get(std::string_view key);
    /// The stored text, or `fallback` when the key is not set.
    std::string GetOr(std::string_view key, std::string_view fallback);
    bool Has(std::string_view key);
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    FileResult Save();
    bool HasUnsavedChanges() const { return dirty_; }

private:
    void Load();

    PersistentData& data_;
    std::string fileName_;
    std::unique_ptr<Json::Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace engine
