/*
 * Lists the best scores and stores new ones. Reading the list needs only a live token, while
 * saving needs one a player has signed in with, and an application that accepts scores.
 */
#include "GatewayContext.h"
#include "Operation.h"

namespace gateway {

namespace {
using nlohmann::ordered_json;

constexpr int kRankingLength = 100;

ordered_json GetRanking(GatewayContext& context, const RequestData& data) {
  ordered_json ranking = ordered_json::array();
  // The token goes into the ranking query itself, and RequireLive throws if no live session came
  // back with the rows, so a dead token never looks like an empty ranking.
  for (const RankRow& row : context.RequireLive(context.rankings.Top(context.Key(data.Text("token")), kRankingLength))) {
    ranking.push_back(
        {{"position", row.position}, {"nick", row.nick}, {"slotNumber", row.slotNumber}, {"score", row.score}});
  }
  return {{"status", kStatusOk}, {"ranking", ranking}};
}

ordered_json SaveRank(GatewayContext& context, const RequestData& data) {
  const SignedInSession signedIn = context.RequireSignedIn(data.Text("token"));
  const Application& app = signedIn.application;
  if (!app.saveScoreEnabled) throw RequestError("saving scores is off for this application");
  // The whole entry is built before anything is stored, so a bad slot or field throws without
  // leaving a partial score.
  const RankEntry entry{.slotNumber = RequireSlot(app, data),
                        .score = data.Int("score"),
                        .time = data.Int("time"),
                        .finished = data.Bool("finished"),
                        .answer = data.Text("answer", kLongTextBytes),
                        .level = data.Int("level")};
  context.rankings.Save(signedIn.player.id, signedIn.application.id, entry, context.clock());
  // Read after the save, so the answer carries the player's credit as it stands once the score is
  // stored.
  return {{"status", kStatusOk}, {"credit", context.rankings.Credit(signedIn.player.id, signedIn.application.id)}};
}
}  // namespace

Service RankingService(GatewayContext& context) {
  return {
      {"getRanking", MakeOperation(context, GetRanking)},
      {"saveRank", MakeOperation(context, SaveRank)},
  };
}

}  // namespace gateway
