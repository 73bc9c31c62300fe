/*
 * Starts the ranking operations by giving Run a request builder and the rules that turn the answer
 * into an event. Nothing is returned to the caller, and Run does nothing when network services are
 * off.
 */
#include "network/Ranking.h"

#include "network/RankingRecords.h"
#include "network/events/RankingEvents.h"

namespace Orvane::Network {

using namespace Events;

void Ranking::GetRanking(const OptionalText& token) {
    Run([=] { return Ranking_GetRanking::Request(token); },
        StatusRules<Ranking_GetRankingEvent, Ranking_GetRanking>("Ranking.GetRanking"));
}

void Ranking::SaveRank(int32_t slotNumber, int32_t score, const OptionalText& token) {
    auto rules = StatusRules<Ranking_SaveRankEvent, Ranking_SaveRank>("Ranking.SaveRank");
    // Assigning onOk drops the default handler, so status is set here beside credit.
    rules.onOk = [](const Ranking_SaveRank::ResponseData& data, const std::string&,
                    Ranking_SaveRankEvent::Response& response) {
        response.status = data.status;
        response.credit = data.credit;
    };
    Run([=] { return Ranking_SaveRank::Request(slotNumber, score, token); }, std::move(rules));
}

}  // namespace Orvane::Network
