/*
 * Declares the saved-state operations; none returns a result, and what listing and loading yield
 * is put into the response of their event types.
 */
#pragma once
// The app-state service: a signed-in player's saved states in numbered slots.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/CommonData.h"
#include "network/ServiceBase.h"
#include "network/data/StateData.h"

namespace Orvane::Network {

class AppState : public ServiceBase {
public:
    void GetAppStates(const OptionalText& token);
    /// The event's state is the stored text, decoded.
    void LoadAppState(int32_t slotNumber, const OptionalText& resourceName, const OptionalText& token);
    // Wraps the single state in a vector and forwards it.
    void SaveAppState(int32_t slotNumber, const OptionalText& metaData, const Data::StateData& stateData,
                      const OptionalText& token);
    // The overload that sends the request; the other two convert their argument and call it.
    void SaveAppState(int32_t slotNumber, const OptionalText& metaData, const std::vector<Data::StateData>& stateData,
                      const OptionalText& token);
    // Copies the viewed states before forwarding, so the span need only be valid during the call.
    void SaveAppState(int32_t slotNumber, const OptionalText& metaData, std::span<const Data::StateData> stateData,
                      const OptionalText& token);
    void RemoveAppState(int32_t slotNumber, const OptionalText& token);

protected:
    std::string Service() const override { return "AppState"; }
};

}  // namespace Orvane::Network
