#pragma once
// The metric service: named counters, incremented with a signature made from the session ticket.
#include <cstdint>
#include <string>

#include "network/CommonData.h"
#include "network/ServiceBase.h"

namespace Orvane::Network {

class Metric : public ServiceBase {
public:
    void GetCounter(const OptionalText& key, const OptionalText& token);
    void IncrementCounter(const OptionalText& key, int32_t increment, const OptionalText& token);

protected:
    std::string Service() const override { return "Metric"; }
};

}  // namespace Orvane::Network
