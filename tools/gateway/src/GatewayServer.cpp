#include "GatewayServer.h"

#include "Database.h"
#include "GatewayContext.h"
#include "Router.h"
#include "Schema.h"
#include "SeedFile.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace gateway {

namespace {
constexpr std::size_t kMaxRequestBytes = 8 * 1024 * 1024;

std::int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ServiceTable BuildServices(GatewayContext& context) {
  return {
      {"Token", TokenService(context)},
      {"AppConfig", AppConfigService(context)},
      {"ServerStatus", ServerStatusService(context)},
      {"AppState", AppStateService(context)},
      {"Ranking", RankingService(context)},
      {"Metric", MetricService(context)},
  };
}
}  // namespace

struct GatewayServer::Impl {
  explicit Impl(GatewayOptions givenOptions)
      : options(std::move(givenOptions)),
        db(options.databasePath),
        context(db, options.counterSignatureKey, options.clock ? options.clock : SystemMilliseconds),
        router(BuildServices(context)) {
    if (!options.log) options.log = [](const std::string& line) { std::cout << line << std::endl; };
    CreateSchema(db);
    if (!options.seedPath.empty()) Seed();
    Route();
  }

  void Seed() {
    Transaction transaction(db);
    const SeedResult result = ApplySeedFile(options.seedPath, context.accounts, options.passwordIterations);
    transaction.Commit();
    Log("seed added " + std::to_string(result.applicationsAdded) + " application(s) and " +
        std::to_string(result.playersAdded) + " player(s)");
  }

  void Route() {
    http.set_payload_max_length(kMaxRequestBytes);
    http.Post(R"(/rest/([A-Za-z]+)/amfJson)", [this](const httplib::Request& request, httplib::Response& response) {
      AllowOrigin(request, response);
      std::lock_guard lock(mutex);
      const RouterAnswer answer = router.Handle(request.matches[1].str(), request.body);
      for (const std::string& line : answer.logLines) options.log(line);
      response.status = answer.httpStatus;
      response.set_content(answer.body, "application/json");
    });
    // A browser asks before it posts JSON from another origin (the web build's page).
    http.Options(R"(/rest/([A-Za-z]+)/amfJson)", [this](const httplib::Request& request, httplib::Response& response) {
      if (AllowOrigin(request, response)) {
        response.set_header("Access-Control-Allow-Methods", "POST");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "600");
      }
      response.status = 204;
    });
  }

  bool AllowOrigin(const httplib::Request& request, httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    const auto& allowed = options.allowedOrigins;
    if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return false;
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Vary", "Origin");
    return true;
  }

  void Log(const std::string& line) {
    std::lock_guard lock(mutex);
    options.log(line);
  }

  GatewayOptions options;
  Database db;
  GatewayContext context;
  Router router;
  httplib::Server http;
  std::thread thread;
  std::mutex mutex;  // one request at a time reaches the database and the log
  bool started = false;
};

GatewayServer::GatewayServer(GatewayOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}

GatewayServer::~GatewayServer() { Stop(); }

int GatewayServer::Start(int port) {
  if (impl->started) throw std::logic_error("the gateway was started already");
  const std::string& host = impl->options.bindAddress;
  int bound = port;
  if (port == 0) {
    bound = impl->http.bind_to_any_port(host);
  } else if (!impl->http.bind_to_port(host, port)) {
    bound = -1;
  }
  if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  impl->started = true;
  impl->thread = std::thread([this] { impl->http.listen_after_bind(); });
  // A stop() that comes before the accept loop runs would be lost, so wait until it runs.
  while (!impl->http.is_running()) std::this_thread::yield();
  return bound;
}

void GatewayServer::Stop() {
  if (!impl->thread.joinable()) return;
  impl->http.stop();
  impl->thread.join();
}

}  // namespace gateway
