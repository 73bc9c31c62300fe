/*
 * Drives the gateway through its operations with known secrets and then searches the log for them.
 * RunEveryOperation makes the calls and returns the values to look for; ExpectNoSecret compares
 * them with the captured lines. The first test reads the log of a gateway inside the test process.
 * The second starts the real program as a child, reads its output through a pipe, sends it the
 * same calls and stops it with SIGTERM, so startup and shutdown lines are searched as well.
 */
#include "GatewayTestSupport.h"
#include "ProgramOptions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace gateway::test {
namespace {

using nlohmann::json;

// Runs every operation once, signed in, and returns every secret that went over the wire.
std::vector<std::string> RunEveryOperation(Gateway& gateway, const std::string& seed, const std::string& uuid,
                                           const std::string& nick, std::int32_t signatureKey) {
  const std::string password = SeedPassword(seed, nick);
  const Answer created = gateway.Call("Token", "createToken", {{"appUuid", uuid}});
  const std::string token = created.data["flashvars"]["token"];
  const std::int32_t ticket = created.data["flashvars"]["sessionTicket"];
  constexpr std::int32_t clientKey = 918273645;
  // The wrong password contains the right one, so a log line that echoed a rejected password would
  // be found by the same search.
  gateway.Call("Token", "login", {{"token", token}, {"login", nick}, {"password", "wrong-" + password}});
  gateway.Call("Token", "login", {{"token", token}, {"login", nick}, {"password", password}, {"loginOnWeb", true}});
  gateway.Call("Token", "getStatus", {{"token", token}});
  // The value given here as `secret` has to come back as `clientIdHash` in the two calls below,
  // which present the switch token again.
  const std::string switchToken = gateway.Call("Token", "createSwitchUserToken", {{"token", token}, {"secret", clientKey}})
                                      .data["switchUserToken"]["token"];
  gateway.Call("Token", "updateSwitchUserTokens",
               {{"token", token}, {"clientIdHash", clientKey}, {"switchUserTokens", {switchToken}}});
  gateway.Call("Token", "applySwitchUserToken",
               {{"token", token}, {"switchUserToken", switchToken}, {"clientIdHash", clientKey}});
  gateway.Call("AppConfig", "getAppConfig", {{"token", token}});
  gateway.Call("ServerStatus", "getServerStatus", {{"token", token}});
  gateway.Call("AppState", "saveAppState",
               {{"token", token}, {"slotNumber", 0}, {"metaData", "metadata"}, {"data", {{{"name", "saved_state"}, {"state", "{}"}}}}});
  gateway.Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 0}, {"resourceName", "saved_state"}});
  gateway.Call("AppState", "getAppStates", {{"token", token}});
  gateway.Call("AppState", "removeAppState", {{"token", token}, {"slotNumber", 0}});
  gateway.Call("Ranking", "saveRank", {{"token", token}, {"slotNumber", 0}, {"score", 1}});
  gateway.Call("Ranking", "getRanking", {{"token", token}});
  gateway.Call("Metric", "getCounter", {{"token", token}, {"key", "k"}});
  // The signature is the ticket XOR the key, plus the increment. With ticket 12, key 5 and
  // increment 1 it is 9 + 1 = 10. The second call sends one more than that and is refused as
  // invalid_signature.
  const std::int32_t signature = (ticket ^ signatureKey) + 1;
  gateway.Call("Metric", "incrementCounter", {{"key", "k"}, {"increment", 1}, {"signature", signature}, {"token", token}});
  gateway.Call("Metric", "incrementCounter", {{"key", "k"}, {"increment", 1}, {"signature", signature + 1}, {"token", token}});
  // Killing the token comes last because the calls above need it live.
  gateway.Call("Token", "killToken", {{"token", token}});
  return {password, token, switchToken, std::to_string(ticket), std::to_string(signature),
          std::to_string(signatureKey), std::to_string(clientKey)};
}

bool AnyEndsWith(const std::vector<std::string>& lines, const std::string& end) {
  // Only the end is compared because lines start with text that varies. Lines read from the
  // program keep their newline, so there `end` must include it.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(end); });
}

void ExpectNoSecret(const std::vector<std::string>& lines, const std::vector<std::string>& secrets) {
  // Without this an empty log would pass, since the loops would have nothing to compare.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    for (const std::string& secret : secrets) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "log line holds a secret: " << line;
    }
  }
}

TEST(GatewayLog, NoLineHoldsAPasswordTokenOrKey) {
  Gateway gateway;
  const auto secrets = RunEveryOperation(gateway, kTestSeed, kTestApp, "alice", kDefaultCounterSignatureKey);
  const auto lines = gateway.log.Lines();
  ExpectNoSecret(lines, secrets);
  // These two lines show that the refused login and the refused signature really reached the log
  // that was searched.
  EXPECT_TRUE(AnyEndsWith(lines, " Token.login fail"));
  EXPECT_TRUE(AnyEndsWith(lines, " Metric.incrementCounter ERROR invalid_signature"));
}

// The program itself, as a player starts it: its whole output is checked.
TEST(GatewayProgram, PrintsItsAddressAndNoSecrets) {
  const std::string program = PD_BINARY_DIR "/tools/gateway/pixel-detective-gateway";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << "build the pixel-detective-gateway target first";
  constexpr std::int32_t key = 0x1234567;

  // The child writes both its output streams into this pipe and the parent reads them as one
  // sequence of lines.
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    close(output[0]);
    // Set after the fork, so the key is in the child's environment and not in the test's own.
    setenv(kSignatureKeyVariable, std::to_string(key).c_str(), 1);
    execl(program.c_str(), program.c_str(), "--port", "0", "--db", ":memory:", "--seed", kDemoSeed.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process.
    _exit(127);
  }
  // The parent must drop its write end, or the reading loop after SIGTERM would never see the end
  // of the output.
  close(output[1]);
  FILE* stream = fdopen(output[0], "r");
  std::vector<std::string> lines;
  char buffer[4096];
  int port = 0;
  // Port 0 lets the system choose, so the number is taken from the program's output. `port` stays
  // 0 on lines that don't match, and the loop also ends if the program exits early.
  while (port == 0 && std::fgets(buffer, sizeof buffer, stream)) {
    lines.emplace_back(buffer);
    std::sscanf(buffer, "listening on 127.0.0.1:%d", &port);
  }
  ASSERT_GT(port, 0) << "no listening line";

  Gateway client(TestOptions());
  client.port = port;  // talk to the program, not to the fixture's own server
  const std::string uuid = json::parse(std::ifstream(kDemoSeed))["applications"][0]["uuid"];
  const auto secrets = RunEveryOperation(client, kDemoSeed, uuid, "detektiv", key);

  // The output is read to its end before waitpid, so the child can't block on a full pipe while
  // the test waits for it to exit.
  kill(child, SIGTERM);
  while (std::fgets(buffer, sizeof buffer, stream)) lines.emplace_back(buffer);
  std::fclose(stream);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(lines.back(), "stopped\n");
  // The right signature was accepted: the program took the key from the environment.
  EXPECT_TRUE(AnyEndsWith(lines, " Metric.incrementCounter ok incremented\n"));
  ExpectNoSecret(lines, secrets);
}

}  // namespace
}  // namespace gateway::test
