/*
 * Sends the four saved-state operations, each pairing a request builder with the status rules for
 * its event type. Listing and loading add an onOk step that copies data into the event's response;
 * saving and removing use the rules as StatusRules returns them. The three save overloads all end
 * in the one that takes a vector.
 */
#include "network/AppState.h"

#include "core/Coder.h"
#include "network/AppStateRecords.h"
#include "network/events/AppStateEvents.h"

namespace Orvane::Network {

using namespace Events;

void AppState::GetAppStates(const OptionalText& token) {
    auto rules = StatusRules<AppState_GetAppStatesEvent, AppState_GetAppStates>("AppState.GetAppStates");
    rules.onOk = [](const AppState_GetAppStates::ResponseData& data, const std::string&,
                    AppState_GetAppStatesEvent::Response& response) {
        response.status = data.status;
        response.slots = data.slots;
    };
    Run([=] { return AppState_GetAppStates::Request(token); }, std::move(rules));
}

void AppState::LoadAppState(int32_t slotNumber, const OptionalText& resourceName, const OptionalText& token) {
    auto rules = StatusRules<AppState_LoadAppStateEvent, AppState_LoadAppState>("AppState.LoadAppState");
    rules.onOk = [](const AppState_LoadAppState::ResponseData& data, const std::string&,
                    AppState_LoadAppStateEvent::Response& response) {
        response.status = data.status;
        // A decoding failure is rethrown as UnreadableAnswer, the type AppConfig also throws for a
        // field it cannot read. The decoder's own message is kept in the text.
        try {
            response.state = Tools::Coder::DecodeBase64(data.state);
        } catch (const Tools::FormatError& error) {
            throw UnreadableAnswer(std::string("state is not Base64: ") + error.what());
        }
    };
    Run([=] { return AppState_LoadAppState::Request(slotNumber, resourceName, token); }, std::move(rules));
}

void AppState::SaveAppState(int32_t slotNumber, const OptionalText& metaData, const Data::StateData& stateData,
                            const OptionalText& token) {
    // Naming the vector type selects the vector overload, so a single state is sent as a list of
    // one.
    SaveAppState(slotNumber, metaData, std::vector<Data::StateData>{stateData}, token);
}

void AppState::SaveAppState(int32_t slotNumber, const OptionalText& metaData, std::span<const Data::StateData> stateData,
                            const OptionalText& token) {
    // A span only refers to the caller's memory; copying its elements gives the request data of
    // its own.
    SaveAppState(slotNumber, metaData, std::vector<Data::StateData>(stateData.begin(), stateData.end()), token);
}

void AppState::SaveAppState(int32_t slotNumber, const OptionalText& metaData,
                            const std::vector<Data::StateData>& stateData, const OptionalText& token) {
    // The lambda copies the slot, metadata, states and token, so building the request does not
    // rely on the caller's references.
    Run([=] { return AppState_SaveAppState::Request(slotNumber, metaData, stateData, token); },
        StatusRules<AppState_SaveAppStateEvent, AppState_SaveAppState>("AppState.SaveAppState"));
}

void AppState::RemoveAppState(int32_t slotNumber, const OptionalText& token) {
    // Only the slot number says what to remove; the number is passed on without a range check
    // here.
    Run([=] { return AppState_RemoveAppState::Request(slotNumber, token); },
        StatusRules<AppState_RemoveAppStateEvent, AppState_RemoveAppState>("AppState.RemoveAppState"));
}

}  // namespace Orvane::Network
