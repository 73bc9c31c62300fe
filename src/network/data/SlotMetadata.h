#pragma once
// One save slot as the gateway lists it.
#include <cstdint>
#include <optional>
#include <string>

namespace Orvane::Network::Data {

struct SlotMetadata {
    int32_t slotNumber = 0;
    std::optional<std::string> metadata;

    template <class V>
    void Fields(V& v) {
        v("slotNumber", slotNumber);
        v("metadata", metadata);
    }

    bool operator==(const SlotMetadata&) const = default;
};

}  // namespace Orvane::Network::Data
