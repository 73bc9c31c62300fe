/*
 * Builds the request texts of the ranking and metric operations and instantiates their envelopes
 * for the linker. Arguments are placed in request records by position, then Write turns each
 * record into a complete envelope.
 */
#include "network/RankingRecords.h"

#include "network/EnvelopeText.h"

namespace Orvane::Network {

std::string Ranking_GetRanking::Request(const OptionalText& token) { return Write(targetURI, {token}); }

std::string Ranking_SaveRank::Request(int32_t slotNumber, int32_t score, const OptionalText& token) {
    // Only token, slot and score vary; time, finished, answer and level are sent with these fixed
    // values.
    return Write(targetURI, {token, slotNumber, score, 0, false, std::nullopt, 0});
}

std::string Metric_GetCounter::Request(const OptionalText& key, const OptionalText& token) {
    return Write(targetURI, {token, key});
}

std::string Metric_IncrementCounter::Request(const OptionalText& key, int32_t increment, int32_t signature,
                                             const OptionalText& token) {
    // This record begins with the key and ends with the token, unlike GetCounterRequest, which
    // begins with the token.
    return Write(targetURI, {key, increment, signature, token});
}

// The envelope of each operation above.
template class OperationRecords<CommonData::TokenOnly, CommonData::StatusOnly>;
template class OperationRecords<RankingData::SaveRankRequest, RankingData::SaveRankResponse>;
template class OperationRecords<RankingData::GetCounterRequest, RankingData::GetCounterResponse>;
template class OperationRecords<RankingData::IncrementCounterRequest, RankingData::IncrementCounterResponse>;

}  // namespace Orvane::Network
