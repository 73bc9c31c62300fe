/*
 * Keeps text values in an in-memory JSON object that stands between callers and one file of the
 * data folder. Reads and changes go through Load, which fills the object from the file the first
 * time only. Changes mark it dirty and stay in memory until Save or the destructor writes the
 * whole object back.
 */
#include "engine/services/Preferences.h"

#include "engine/log/Log.h"
#include "engine/services/Json.h"

namespace engine {

Preferences::Preferences(PersistentData& data, std::string fileName)
    : data_(data), fileName_(std::move(fileName)), values_(std::make_unique<Json::Value>(Json::Value::object())) {}

// Writes through data_, a reference, so the folder object must outlive this one. A failure here is
// only logged.
Preferences::~Preferences() {
    if (dirty_) {
        Save();
    }
}

void Preferences::Load() {
    if (loaded_) {
        return;
    }
    // Set before reading, so a missing or broken file is tried once and not on each access.
    loaded_ = true;
    std::optional<std::string> text = data_.ReadText(fileName_);
    if (!text) {
        return;
    }
    Json::Parsed<Json::Value> json = Json::Parse(*text, Json::FileLimits);
    if (!json || !json->is_object()) {
        // Keep the unreadable file for inspection instead of overwriting it on the next save.
        std::string keptAs = fileName_ + ".corrupt";
        FileResult moved = data_.Move(fileName_, keptAs);
        Log::Warning("Preferences file " + fileName_ + " is not a JSON object" + (json ? "" : " (" + json.error + ")") + "; " +
                     (moved ? "kept as " + keptAs : "could not keep it: " + moved.error) +
                     ", starting empty");
        return;
    }
    // Loading {"a":"1","b":2} keeps only a, and the next Save writes the file without b.
    for (auto& [key, value] : json->items()) {
        if (value.is_string()) {
            (*values_)[key] = value;
        } else {
            Log::Warning("Preferences value of \"" + key + "\" is not a text; ignored");
        }
    }
}

std::optional<std::string> Preferences::Get(std::string_view key) {
    Load();
    auto found = values_->find(key);
    if (found == values_->end()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::string Preferences::GetOr(std::string_view key, std::string_view fallback) {
    std::optional<std::string> value = Get(key);
    return value ? *value : std::string(fallback);
}

bool Preferences::Has(std::string_view key) {
    Load();
    return values_->contains(key);
}

void Preferences::Set(std::string_view key, std::string_view value) {
    Load();
    (*values_)[std::string(key)] = std::string(value);
    dirty_ = true;
}

void Preferences::Delete(std::string_view key) {
    Load();
    if (values_->erase(std::string(key)) > 0) {
        dirty_ = true;
    }
}

FileResult Preferences::Save() {
    // Without this, a Save before the first access would replace the stored values with an empty
    // object.
    Load();
    FileResult written = data_.WriteTextAtomic(fileName_, Json::Dump(*values_));
    if (written) {
        // A failed write leaves dirty_ set, so the destructor tries again.
        dirty_ = false;
    } else {
        Log::Error("Preferences not saved: " + written.error);
    }
    return written;
}

}  // namespace engine
