/*
 * Renders a state as one line of text, with absent parts shown as empty.
 */
#include "network/data/StateData.h"

namespace Orvane::Network::Data {

std::string StateData::ToString() const {
    return "State name: " + name.value_or("") + ", state: " + state.value_or("");
}

}  // namespace Orvane::Network::Data
