#include "Crypto.h"
#include "GatewayContext.h"
#include "Operation.h"

namespace gateway {

namespace {
using nlohmann::ordered_json;

ordered_json GetAppStates(GatewayContext& context, const RequestData& data) {
  const SignedInSession signedIn = context.RequireSignedIn(data.Text("token"));
  ordered_json slots = ordered_json::array();
  for (const SlotInfo& slot : context.slots.List(signedIn.player.id, signedIn.application.id)) {
    slots.push_back({{"slotNumber", slot.slotNumber}, {"metadata", slot.metadata}});
  }
  return {{"status", kStatusOk}, {"slots", slots}};
}

// A slot or name that holds nothing loads as the empty state: "no saved game" is not a failure.
ordered_json LoadAppState(GatewayContext& context, const RequestData& data) {
  const auto state = context.RequireSignedIn(
      context.slots.Load(context.Key(data.Text("token")), data.Int("slotNumber"), data.Text("resourceName")));
  return {{"status", kStatusOk}, {"state", crypto::Base64Encode(state.value_or(""))}};
}

std::vector<NamedState> StatesOf(const RequestData& data) {
  std::vector<NamedState> states;
  for (const RequestData& record : data.RecordList("data")) {
    states.push_back({record.Text("name"), record.Text("state", kUnboundedText)});
  }
  return states;
}

// Through a token this gateway found live before, the token's check goes to the store with the
// save, in one round trip.
std::optional<ordered_json> SavedThroughRememberedToken(GatewayContext& context, const RequestData& data,
                                                        const TokenKey& token, const Session& session) {
  if (!session.playerId) return std::nullopt;
  const auto app = context.accounts.ApplicationById(session.applicationId);
  if (!app || !app->saveStateEnabled) return std::nullopt;
  const std::int32_t slotNumber = RequireSlot(*app, data);
  context.slots.SaveThrough(token, *session.playerId, app->id, slotNumber, data.Text("metaData", kLongTextBytes),
                            StatesOf(data), context.clock());
  return ordered_json{{"status", kStatusOk}};
}

ordered_json SaveAppState(GatewayContext& context, const RequestData& data) {
  if (auto saved = context.ThroughRememberedToken(data, SavedThroughRememberedToken)) return std::move(*saved);
  const SignedInSession signedIn = context.RequireSignedIn(data.Text("token"));
  const Application& app = signedIn.application;
  if (!app.saveStateEnabled) throw RequestError("saving states is off for this application");
  const std::int32_t slotNumber = RequireSlot(app, data);
  const std::vector<NamedState> states = StatesOf(data);
  context.slots.Save(signedIn.player.id, app.id, slotNumber, data.Text("metaData", kLongTextBytes), states,
                     context.clock());
  return {{"status", kStatusOk}};
}

// Removing a slot that holds nothing leaves the same result as removing it, so it is no failure.
ordered_json RemoveAppState(GatewayContext& context, const RequestData& data) {
  const SignedInSession signedIn = context.RequireSignedIn(data.Text("token"));
  context.slots.Remove(signedIn.player.id, signedIn.application.id, data.Int("slotNumber"));
  return {{"status", kStatusOk}};
}
}  // namespace

Service AppStateService(GatewayContext& context) {
  return {
      {"getAppStates", MakeOperation(context, GetAppStates)},
      {"loadAppState", MakeOperation(context, LoadAppState)},
      {"saveAppState", MakeOperation(context, SaveAppState)},
      {"removeAppState", MakeOperation(context, RemoveAppState)},
  };
}

}  // namespace gateway
