/*
 * Builds the JSON request text of the app-state operations and instantiates their envelopes. Each
 * Request puts its arguments into one request record and hands it to the inherited Write, which
 * wraps it in a single body addressed to targetURI. The explicit instantiations at the end emit
 * Write and Response for these record pairs, so callers can link without seeing the JSON code.
 */
#include "network/AppStateRecords.h"

#include "network/EnvelopeText.h"

namespace Orvane::Network {

std::string AppState_GetAppStates::Request(const OptionalText& token) { return Write(targetURI, {token}); }

std::string AppState_LoadAppState::Request(int32_t slotNumber, const OptionalText& resourceName,
                                           const OptionalText& token) {
    // The braces fill LoadAppStateRequest by position, so the token goes first although it is the
    // last parameter.
    return Write(targetURI, {token, slotNumber, resourceName});
}

std::string AppState_SaveAppState::Request(int32_t slotNumber, const OptionalText& metaData,
                                           const std::vector<Data::StateData>& stateData, const OptionalText& token) {
    return Write(targetURI, {token, slotNumber, metaData, stateData});
}

std::string AppState_RemoveAppState::Request(int32_t slotNumber, const OptionalText& token) {
    return Write(targetURI, {token, slotNumber});
}

// The envelope of each operation above.
template class OperationRecords<CommonData::TokenOnly, AppStateData::GetAppStatesResponse>;
template class OperationRecords<AppStateData::LoadAppStateRequest, AppStateData::LoadAppStateResponse>;
template class OperationRecords<AppStateData::SaveAppStateRequest, CommonData::StatusOnly>;
template class OperationRecords<AppStateData::RemoveAppStateRequest, CommonData::StatusOnly>;

}  // namespace Orvane::Network
