/*
 * Describes what the app-state operations send and receive. Each operation class joins a request
 * record and an answer record through OperationRecords, which gives it the envelope types,
 * Response, FirstData and Write. A record's Fields method shows its members to a visitor under
 * their JSON names, and the same method serves both writing and reading. An operation adds only
 * its targetURI and a static Request that builds the text; nothing here keeps state.
 */
#pragma once
// Record classes of the app-state operations.
#include <cstdint>
#include <string>
#include <vector>

#include "network/CommonData.h"
#include "network/Envelope.h"
#include "network/data/SlotMetadata.h"
#include "network/data/StateData.h"

namespace Orvane::Network {

namespace AppStateData {

struct GetAppStatesResponse {
    OptionalText status;
    std::vector<Data::SlotMetadata> slots;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("slots", slots);
    }
};

// Member order matters here as well as the names: Request fills this record with a positional
// brace list, so moving a member means changing that list too.
struct LoadAppStateRequest {
    OptionalText token;
    // A plain integer rather than an optional, so an unset slot cannot be told apart from slot 0.
    int32_t slotNumber = 0;
    OptionalText resourceName;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("slotNumber", slotNumber);
        v("resourceName", resourceName);
    }
};

struct LoadAppStateResponse {
    OptionalText status;
    OptionalText state;  // Base64 of the stored text's UTF-8 bytes
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("state", state);
    }
};

struct SaveAppStateRequest {
    OptionalText token;
    int32_t slotNumber = 0;
    OptionalText metaData;
    // This list sits inside the envelope's own "data" list, so the first saved item is found at
    // bodies[0].data[0].data[0] of the request.
    std::vector<Data::StateData> data;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("slotNumber", slotNumber);
        v("metaData", metaData);
        v("data", data);
    }
};

struct RemoveAppStateRequest {
    OptionalText token;
    int32_t slotNumber = 0;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("slotNumber", slotNumber);
    }
};

}  // namespace AppStateData

class AppState_GetAppStates : public OperationRecords<CommonData::TokenOnly, AppStateData::GetAppStatesResponse> {
public:
    // Goes into the request body to select the operation; the HTTP address names only the service.
    static constexpr const char* targetURI = "getAppStates";
    static std::string Request(const OptionalText& token);
};

class AppState_LoadAppState
    : public OperationRecords<AppStateData::LoadAppStateRequest, AppStateData::LoadAppStateResponse> {
public:
    static constexpr const char* targetURI = "loadAppState";
    static std::string Request(int32_t slotNumber, const OptionalText& resourceName, const OptionalText& token);
};

// The answer is read as StatusOnly, so a save reports its outcome through the status text and
// hands back nothing else.
class AppState_SaveAppState : public OperationRecords<AppStateData::SaveAppStateRequest, CommonData::StatusOnly> {
public:
    static constexpr const char* targetURI = "saveAppState";
    static std::string Request(int32_t slotNumber, const OptionalText& metaData,
                               const std::vector<Data::StateData>& stateData, const OptionalText& token);
};

class AppState_RemoveAppState
    : public OperationRecords<AppStateData::RemoveAppStateRequest, CommonData::StatusOnly> {
public:
    static constexpr const char* targetURI = "removeAppState";
    static std::string Request(int32_t slotNumber, const OptionalText& token);
};

}  // namespace Orvane::Network
