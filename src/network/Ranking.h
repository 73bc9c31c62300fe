#pragma once
// The ranking service: a player's scores and the ranking.
#include <cstdint>
#include <string>

#include "network/CommonData.h"
#include "network/ServiceBase.h"

namespace Orvane::Network {

class Ranking : public ServiceBase {
public:
    void GetRanking(const OptionalText& token);
    void SaveRank(int32_t slotNumber, int32_t score, const OptionalText& token);

protected:
    std::string Service() const override { return "Ranking"; }
};

}  // namespace Orvane::Network
