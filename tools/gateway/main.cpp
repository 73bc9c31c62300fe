// pixel-detective-gateway: the local gateway for playing online features and for tests.
#include "GatewayServer.h"
#include "ProgramOptions.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
  const gateway::ProgramOptions program = gateway::ParseProgramOptions(argc, argv, std::getenv);
  if (program.showHelp) {
    std::cout << gateway::ProgramUsage();
    return 0;
  }
  if (!program.error.empty()) {
    std::cerr << "pixel-detective-gateway: " << program.error << "\n" << gateway::ProgramUsage();
    return 2;
  }

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    gateway::GatewayServer server(program.gateway);
    const int port = server.Start(program.port);
    std::cout << "listening on " << program.gateway.bindAddress << ":" << port << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cout << "stopped" << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "pixel-detective-gateway: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
