#pragma once
// The local gateway on an ephemeral loopback port with the game's own seed, and the game's core
// pointed at it.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "Probe.h"
#include "SeededGateway.h"

namespace nettest {

class GatewayFixture : public NetworkFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Waits for the one answer of the call on its channel.
    template <class Channel>
    typename Channel::Response Await(const std::function<void()>& call) {
        Last<Channel> last;
        call();
        EXPECT_TRUE(Pump([&] { return last.events > 0; })) << "no answer";
        return last.response.value_or(typename Channel::Response{});
    }

    /// A token for the game, and the seed's player signed in with it.
    void SignIn();
    /// No line of the game's log or the gateway's holds any of the secrets.
    void ExpectNoSecretInTheLogs(const std::vector<std::string>& secrets);

    std::string gatewayHost;
    std::string password;  // the seed player's

private:
    std::unique_ptr<testsupport::SeededGateway> gateway;
};

inline const char* const kSeedNick = "detektiv";

}  // namespace nettest
