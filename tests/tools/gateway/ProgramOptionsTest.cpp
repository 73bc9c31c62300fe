/*
 * Feeds command lines and a made-up environment to ParseProgramOptions and compares the resulting
 * fields, then exercises PasswordHash on its own. Parsing reports failure through the error string
 * rather than by throwing or exiting, so the tests read that string first and the values after it.
 * No real environment variable is touched, because the lookup is a function passed in by Parse.
 */
#include "PasswordHash.h"
#include "ProgramOptions.h"

#include <gtest/gtest.h>

#include <map>

namespace gateway {
namespace {

// The program name goes in as argv[0], so the tests list only real options. The array has no null
// pointer at its end; the count alone bounds it.
ProgramOptions Parse(std::vector<const char*> args, std::map<std::string, std::string> environment = {}) {
  args.insert(args.begin(), "pixel-detective-gateway");
  // An unset variable is null, which differs from one set to empty text. The returned pointers
  // last only until Parse returns, since the map is its own parameter.
  return ParseProgramOptions(static_cast<int>(args.size()), args.data(), [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(GatewayProgramOptions, DefaultsAndFlags) {
  const ProgramOptions defaults = Parse({});
  EXPECT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.port, kDefaultPort);
  EXPECT_EQ(defaults.gateway.databasePath, kDefaultDatabasePath);
  EXPECT_EQ(defaults.gateway.bindAddress, "127.0.0.1");
  EXPECT_EQ(defaults.gateway.counterSignatureKey, kDefaultCounterSignatureKey);

  // Both spellings are mixed on purpose, "--name value" and "--name=value". --sync-every-commit
  // takes no value: if it swallowed the next word, --seed would be lost. The repeated
  // --allow-origin adds to a list in the order given.
  const ProgramOptions given = Parse({"--port", "9001", "--db=/tmp/g.sqlite", "--db-connections", "3", "--sync-every-commit", "--seed", "s.json", "--host", "0.0.0.0",
                                      "--allow-origin", "http://a", "--allow-origin=http://b"});
  EXPECT_EQ(given.error, "");
  EXPECT_EQ(given.port, 9001);
  EXPECT_EQ(given.gateway.databaseConnections, 3);
  EXPECT_TRUE(given.gateway.syncEveryCommit);
  EXPECT_EQ(given.gateway.databasePath, "/tmp/g.sqlite");
  EXPECT_EQ(given.gateway.seedPath, "s.json");
  EXPECT_EQ(given.gateway.bindAddress, "0.0.0.0");
  EXPECT_EQ(given.gateway.allowedOrigins, (std::vector<std::string>{"http://a", "http://b"}));
  EXPECT_TRUE(Parse({"--help"}).showHelp);
  EXPECT_EQ(Parse({"--web", PD_TEST_DATA_DIR}).gateway.webRoot, PD_TEST_DATA_DIR);
}

TEST(GatewayProgramOptions, SignatureKeyFromCommandLineThenEnvironment) {
  EXPECT_EQ(Parse({}, {{kSignatureKeyVariable, "-5"}}).gateway.counterSignatureKey, -5);
  // The command line beats the environment. Values above INT32_MAX are taken as 32-bit patterns:
  // 0xFFFFFFFF becomes -1, and 2147483648 (2^31) becomes INT32_MIN.
  EXPECT_EQ(Parse({"--signature-key", "0xFFFFFFFF"}, {{kSignatureKeyVariable, "-5"}}).gateway.counterSignatureKey, -1);
  EXPECT_EQ(Parse({"--signature-key=2147483648"}).gateway.counterSignatureKey, INT32_MIN);
}

TEST(GatewayProgramOptions, BadInputIsAnErrorThatDoesNotEchoTheKey) {
  // 70000 is above the highest port, 65535, and 0x1FFFFFFFF needs 33 bits. A lone "--port" lacks
  // its value, and the --web folder must exist when the options are parsed.
  for (const auto& args : std::vector<std::vector<const char*>>{
           {"--port", "70000"}, {"--port", "x"}, {"--port"}, {"--what", "1"}, {"--signature-key", "0x1FFFFFFFF"},
           {"--signature-key", "s3cr3t"}, {"--web", PD_TEST_DATA_DIR "/no-such-folder"}}) {
    const ProgramOptions parsed = Parse(args);
    EXPECT_NE(parsed.error, "") << args[0];
    EXPECT_EQ(parsed.error.find("s3cr3t"), std::string::npos);
  }
  EXPECT_NE(Parse({}, {{kSignatureKeyVariable, "s3cr3t"}}).error, "");
}

TEST(GatewayPasswordHash, VerifiesOnlyTheRightPasswordAndWellFormedHashes) {
  const std::string hash = PasswordHash::Create("heslo", 1000);
  EXPECT_TRUE(hash.starts_with("pbkdf2-sha256$1000$"));
  EXPECT_NE(hash, PasswordHash::Create("heslo", 1000));  // salted
  EXPECT_TRUE(PasswordHash::Verify("heslo", hash));
  EXPECT_FALSE(PasswordHash::Verify("Heslo", hash));
  EXPECT_FALSE(PasswordHash::Verify("", hash));
  // The last two entries have a digest part of full SHA-256 length, 64 hex digits for 32 bytes, so
  // their refusal does not come from the digest length.
  const std::vector<std::string> broken = {"", "heslo", hash.substr(0, hash.size() - 2), "md5$1000$00$00",
                                           "pbkdf2-sha256$0$00$" + std::string(64, '0'),
                                           "pbkdf2-sha256$x$00$" + std::string(64, '0')};
  for (const std::string& stored : broken) {
    EXPECT_FALSE(PasswordHash::Verify("heslo", stored)) << stored;
  }
}

}  // namespace
}  // namespace gateway
