#pragma once

#include "GatewayServer.h"

#include <functional>
#include <string>

namespace gateway {

inline constexpr int kDefaultPort = 8080;
inline constexpr const char* kDefaultDatabasePath = "pixel-detective-gateway.sqlite";
inline constexpr const char* kSignatureKeyVariable = "PD_GATEWAY_SIGNATURE_KEY";

struct ProgramOptions {
  GatewayOptions gateway;
  int port = kDefaultPort;
  bool showHelp = false;
  std::string error;  // set when the command line cannot be used; never holds the key's value
};

using EnvironmentLookup = std::function<const char*(const char*)>;

// --port N, --db FILE, --seed FILE, --host ADDRESS, --signature-key N, --allow-origin ORIGIN, --web DIR, --help;
// "--name value" or "--name=value". The signature key comes from --signature-key, else from the
// environment variable PD_GATEWAY_SIGNATURE_KEY, else the built-in default.
ProgramOptions ParseProgramOptions(int argc, const char* const* argv, const EnvironmentLookup& environment);

std::string ProgramUsage();

// A 32-bit key written in decimal (signed or unsigned) or as 0x hex; false when it is not one.
bool ParseSignatureKey(const std::string& text, std::int32_t& key);

}  // namespace gateway
