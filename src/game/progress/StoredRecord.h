#pragma once
// A progress record as the save file or the cloud slot holds it, read as far as this build
// understands it.
#include <optional>
#include <string>
#include <string_view>

#include "game/progress/SavableData.h"

struct StoredRecord {
    /// The record, or nullopt when the text is no saved game at all (not JSON within the limits,
    /// not a record, or no list of levels).
    std::optional<SavableData> record;
    /// Why there is no record, or what of it was not understood: values of the wrong type, a key
    /// given twice, keys this build does not know. Empty when all of it was understood.
    std::string problem;

    static StoredRecord Read(std::string_view text);
};
