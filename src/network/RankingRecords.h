/*
 * Defines the data exchanged by the ranking and metric operations and the signature sent with a
 * counter increment. The operation classes pair a request record with an answer record through
 * OperationRecords and add the operation name and a request builder. Fields ties members to JSON
 * names, while the builders depend on the declared member order. CounterSignature stands apart:
 * the caller computes it first and passes the number to the increment request.
 */
#pragma once
// Record classes of the ranking and metric operations.
#include <cstdint>
#include <string>

#include "network/CommonData.h"
#include "network/Envelope.h"

namespace Orvane::Network {

namespace RankingData {

// Seven members are filled positionally by Ranking_SaveRank::Request, so a member added or moved
// here shifts the meaning of the values in that list.
struct SaveRankRequest {
    OptionalText token;
    int32_t slotNumber = 0;
    int32_t score = 0;
    int32_t time = 0;
    bool finished = false;
    OptionalText answer;
    int32_t level = 0;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("slotNumber", slotNumber);
        v("score", score);
        v("time", time);
        v("finished", finished);
        v("answer", answer);
        v("level", level);
    }
};

struct SaveRankResponse {
    OptionalText status;
    int32_t credit = 0;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("credit", credit);
    }
};

struct GetCounterRequest {
    OptionalText token;
    OptionalText key;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("key", key);
    }
};

struct GetCounterResponse {
    OptionalText status;
    OptionalText key;
    int32_t count = 0;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("key", key);
        v("count", count);
    }
};

// The signature must be computed from the same increment that is sent beside it, since the
// increment is part of the sum.
struct IncrementCounterRequest {
    OptionalText key;
    int32_t increment = 0;
    int32_t signature = 0;
    OptionalText token;
    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("increment", increment);
        v("signature", signature);
        v("token", token);
    }
};

// This code is a text from the answer record; the event's own code is set from the HTTP status by
// ServiceBase, and the default rules pass on only status.
struct IncrementCounterResponse {
    OptionalText status;
    OptionalText code;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("code", code);
    }
};

}  // namespace RankingData

// Only the status of the answer is read, so the event carries no ranking entries taken from this
// record.
class Ranking_GetRanking : public OperationRecords<CommonData::TokenOnly, CommonData::StatusOnly> {
public:
    static constexpr const char* targetURI = "getRanking";
    static std::string Request(const OptionalText& token);
};

class Ranking_SaveRank : public OperationRecords<RankingData::SaveRankRequest, RankingData::SaveRankResponse> {
public:
    static constexpr const char* targetURI = "saveRank";
    static std::string Request(int32_t slotNumber, int32_t score, const OptionalText& token);
};

class Metric_GetCounter : public OperationRecords<RankingData::GetCounterRequest, RankingData::GetCounterResponse> {
public:
    static constexpr const char* targetURI = "getCounter";
    static std::string Request(const OptionalText& key, const OptionalText& token);
};

class Metric_IncrementCounter
    : public OperationRecords<RankingData::IncrementCounterRequest, RankingData::IncrementCounterResponse> {
public:
    static constexpr const char* targetURI = "incrementCounter";
    static std::string Request(const OptionalText& key, int32_t increment, int32_t signature,
                               const OptionalText& token);
};

/// (session ticket XOR key) + increment in 32-bit two's complement, wrapping on overflow.
constexpr int32_t CounterSignature(int32_t sessionTicket, int32_t key, int32_t increment) {
    // The XOR comes before the addition, and the order changes the result: ticket 5, key 3 and
    // increment 10 give 5 ^ 3 = 6, then 16, whereas adding first would give 15 ^ 3 = 12.
    const uint32_t mixed = static_cast<uint32_t>(sessionTicket) ^ static_cast<uint32_t>(key);
    // The sum is made unsigned because signed overflow is undefined in C++. A mixed value of
    // 2147483647 with increment 1 wraps to -2147483648, and a negative increment subtracts as
    // expected.
    return static_cast<int32_t>(mixed + static_cast<uint32_t>(increment));
}

}  // namespace Orvane::Network
