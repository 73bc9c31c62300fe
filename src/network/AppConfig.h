#pragma once
// The app-config service: the gateway's configuration for this application and its player.
#include <string>

#include "network/CommonData.h"
#include "network/ServiceBase.h"

namespace Orvane::Network {

class AppConfig : public ServiceBase {
public:
    void GetAppConfig(const OptionalText& token);

protected:
    std::string Service() const override { return "AppConfig"; }
};

}  // namespace Orvane::Network
