/*
 * Sets up separate channels for fetching a ranking, saving a rank, and reading and incrementing a
 * counter. Each pairs a one-value Type with a Response built on ResponseBase, and listeners are
 * kept per Type within the channel. Two of the records add data of their own; the other two report
 * only the outcome.
 */
#pragma once
// The ranking and metric services' channels.
#include "network/events/ResponseBase.h"

namespace Orvane::Network::Events {

struct Ranking_GetRankingEventTypes {
    enum class Type { GetRanking = 0 };
    // No ranking rows are carried here, just the common status fields.
    struct Response : ResponseBase {};
};
class Ranking_GetRankingEvent : public EventChannel<Ranking_GetRankingEvent, Ranking_GetRankingEventTypes::Type,
                                                    Ranking_GetRankingEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct Ranking_SaveRankEventTypes {
    enum class Type { SaveRank = 0 };
    struct Response : ResponseBase {
        // Stays 0 unless set, so 0 alone doesn't show whether the save succeeded; eventStatus
        // does.
        int32_t credit = 0;
    };
};
class Ranking_SaveRankEvent : public EventChannel<Ranking_SaveRankEvent, Ranking_SaveRankEventTypes::Type,
                                                  Ranking_SaveRankEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct Metric_GetCounterEventTypes {
    enum class Type { GetCounter = 0 };
    struct Response : ResponseBase {
        std::optional<std::string> key;
        // A count of 0 may be just the default, so check eventStatus first.
        int32_t count = 0;
    };
};
class Metric_GetCounterEvent : public EventChannel<Metric_GetCounterEvent, Metric_GetCounterEventTypes::Type,
                                                   Metric_GetCounterEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

struct Metric_IncrementCounterEventTypes {
    enum class Type { IncrementCounter = 0 };
    // Carries neither key nor count, unlike the GetCounter record.
    struct Response : ResponseBase {};
};
class Metric_IncrementCounterEvent
    : public EventChannel<Metric_IncrementCounterEvent, Metric_IncrementCounterEventTypes::Type,
                          Metric_IncrementCounterEventTypes::Response, WarningSink::PlatformLog> {
public:
    using Status = EventStatus;
};

}  // namespace Orvane::Network::Events
