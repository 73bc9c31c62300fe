/*
 * Turns the command line and one environment variable into the gateway's settings. Arguments are
 * read from left to right into a ProgramOptions that starts with the defaults, and the first
 * problem ends the reading with a message in its error field instead of an exception. The
 * signature key is kept as text until the loop is over, because it can come from two places.
 * Callers need to look at the error before using the other settings.
 */
#include "ProgramOptions.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

namespace gateway {

namespace {
// The whole text must be the number: "80x" stops at the x and is refused, and so are an empty
// text, a leading space and a plus sign. A number too large for an int fails in from_chars, before
// the range is compared.
std::optional<int> ParseNumber(const std::string& text, int lowest, int highest) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < lowest || number > highest) {
    return std::nullopt;
  }
  return number;
}
}  // namespace

bool ParseSignatureKey(const std::string& text, std::int32_t& key) {
  std::string_view digits = text;
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  }
  // Read as 64 bits because the accepted range, from -2147483648 to 4294967295, fits neither the
  // signed nor the unsigned 32-bit type.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
  if (value < INT32_MIN || value > static_cast<std::int64_t>(UINT32_MAX)) return false;
  // Values above INT32_MAX keep their bit pattern, so 4294967295, 0xFFFFFFFF and -1 all give the
  // key -1.
  key = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return true;
}

ProgramOptions ParseProgramOptions(int argc, const char* const* argv, const EnvironmentLookup& environment) {
  ProgramOptions program;
  program.gateway.databasePath = kDefaultDatabasePath;
  std::optional<std::string> keyText;
  if (const char* fromEnvironment = environment ? environment(kSignatureKeyVariable) : nullptr) {
    // Only remembered here, so --signature-key can still replace it; a malformed value in the
    // environment then does not matter.
    keyText = fromEnvironment;
  }

  for (int i = 1; i < argc && program.error.empty(); ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    // Splits at the first equals sign only, so a later one stays in the value: "--db=a=b" gives
    // the name "--db" and the value "a=b". The value is copied out before the name is cut short.
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // Options that need no value are handled before the step below, which would otherwise take the
    // next argument as theirs.
    if (name == "--help" || name == "-h") {
      program.showHelp = true;
      continue;
    }
    if (name == "--sync-every-commit") {
      program.gateway.syncEveryCommit = true;
      continue;
    }
    if (!value) {
      if (i + 1 >= argc) {
        program.error = "missing value for " + name;
        break;
      }
      // Moves the loop past the value, so it is not read as an option on the next round.
      value = argv[++i];
    }
    if (name == "--port") {
      const auto port = ParseNumber(*value, 0, 65535);
      if (port) program.port = *port;
      else program.error = "--port needs a number from 0 to 65535";
    } else if (name == "--db") {
      program.gateway.databasePath = *value;
    } else if (name == "--db-connections") {
      // Starts at 1 because 0 stands for the automatic choice in GatewayOptions, which stays in
      // force when the option is left out.
      const auto connections = ParseNumber(*value, 1, 1024);
      if (connections) program.gateway.databaseConnections = *connections;
      else program.error = "--db-connections needs a number from 1 to 1024";
    } else if (name == "--seed") {
      program.gateway.seedPath = *value;
    } else if (name == "--host") {
      program.gateway.bindAddress = *value;
    } else if (name == "--signature-key") {
      keyText = *value;
    } else if (name == "--web") {
      std::error_code error;
      // With an error code passed in, is_directory does not throw: a path that cannot be examined
      // counts as no folder and leads to the message below.
      if (std::filesystem::is_directory(*value, error)) program.gateway.webRoot = *value;
      else program.error = "--web needs a folder (the web build, e.g. build/web/app)";
    } else if (name == "--allow-origin") {
      program.gateway.allowedOrigins.push_back(*value);
    } else {
      program.error = "unknown option " + name;
    }
  }
  // Runs once both sources have been read. With no key text at all, the default from
  // GatewayOptions stays in place.
  if (program.error.empty() && keyText && !ParseSignatureKey(*keyText, program.gateway.counterSignatureKey)) {
    program.error = "the signature key must be a 32-bit integer (decimal or 0x hex)";
  }
  return program;
}

// The defaults in this text are written by hand, so a change to kDefaultPort,
// kDefaultDatabasePath, kDefaultBindAddress or kSignatureKeyVariable has to be repeated here.
std::string ProgramUsage() {
  return "usage: pixel-detective-gateway [--port N] [--db FILE|URI] [--db-connections N] [--seed FILE]\n"
         "                               [--sync-every-commit]\n"
         "                               [--host ADDRESS] [--signature-key N] [--allow-origin ORIGIN]...\n"
         "                               [--web DIR]\n"
         "  --port N             port to listen on, 0 for any free port (default 8080)\n"
         "  --db FILE            SQLite database file, \":memory:\" for none (default "
         "pixel-detective-gateway.sqlite),\n"
         "                       or a postgresql:// URI that several gateways share\n"
         "  --db-connections N   database connections (default: one per core; 32 on PostgreSQL)\n"
         "  --sync-every-commit  SQLite: wait for the disk at each save, so it survives a power cut too\n"
         "  --seed FILE          JSON file of applications and players to create when missing\n"
         "  --host ADDRESS       address to bind (default 127.0.0.1)\n"
         "  --signature-key N    counter signature key (default: $PD_GATEWAY_SIGNATURE_KEY, else the game's)\n"
         "  --allow-origin URL   a web page origin allowed to call the gateway (repeatable)\n"
         "  --web DIR            also serve this folder at / (the web build and its host page)\n";
}

}  // namespace gateway
