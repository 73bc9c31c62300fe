#include "network/AppStateRecords.h"

namespace Orvane::Network {

std::string AppState_GetAppStates::Request(const OptionalText& token) { return Write(targetURI, {token}); }

std::string AppState_LoadAppState::Request(int32_t slotNumber, const OptionalText& resourceName,
                                           const OptionalText& token) {
    return Write(targetURI, {token, slotNumber, resourceName});
}

std::string AppState_SaveAppState::Request(int32_t slotNumber, const OptionalText& metaData,
                                           const std::vector<Data::StateData>& stateData, const OptionalText& token) {
    return Write(targetURI, {token, slotNumber, metaData, stateData});
}

std::string AppState_RemoveAppState::Request(int32_t slotNumber, const OptionalText& token) {
    return Write(targetURI, {token, slotNumber});
}

}  // namespace Orvane::Network
