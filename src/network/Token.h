#pragma once
// The token service: gateway tokens, signing in with a password, and switch-user tokens that sign
// a device's user in again without one.
#include <cstdint>
#include <string>
#include <vector>

#include "network/CommonData.h"
#include "network/ServiceBase.h"
#include "network/data/Credentials.h"

namespace Orvane::Network {

class Token : public ServiceBase {
public:
    void Login(const Data::Credentials& credentials, const OptionalText& token, bool loginOnWeb);
    void CreateToken(const OptionalText& uuid);
    void GetStatus(const OptionalText& token);
    void KillToken(const OptionalText& token);
    void CreateSwitchUserToken(int32_t secret, const OptionalText& token);
    void ApplySwitchUserToken(int32_t clientIdHash, const OptionalText& switchUserToken, const OptionalText& token);
    void UpdateSwitchUserToken(int32_t clientIdHash, const std::vector<std::string>& switchUserTokens,
                               const OptionalText& token);

    /// One flag per entry: true for "ok".
    static std::vector<bool> TranslateTokensState(const std::vector<std::string>& stateString);

protected:
    std::string Service() const override { return "Token"; }
};

}  // namespace Orvane::Network
