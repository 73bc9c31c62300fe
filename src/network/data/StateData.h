/*
 * Holds an optional name and state, which Fields hands to a visitor under the keys "name" and
 * "state".
 */
#pragma once
// One named state of a save slot.
#include <optional>
#include <string>

namespace Orvane::Network::Data {

class StateData {
public:
    std::optional<std::string> name;
    std::optional<std::string> state;

    StateData() = default;
    StateData(std::optional<std::string> name, std::optional<std::string> state)
        : name(std::move(name)), state(std::move(state)) {}

    std::string ToString() const;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("state", state);
    }

    // Compares member by member: an absent text differs from an empty one, though ToString prints
    // both alike.
    bool operator==(const StateData&) const = default;
};

}  // namespace Orvane::Network::Data
