/*
 * Runs the gateway's HTTP front: the constructor opens the store, seeds it if asked and registers
 * the routes, and Start then binds and serves them on a background thread. A posted call passes
 * the declared-length check, then those of content type, origin and actual size, before it reaches
 * the router. Its answer leaves through Send, which also writes the audit line. Stop ends the
 * accept loop and joins the thread.
 */
#include "GatewayServer.h"

#include "AuditLine.h"
#include "Envelope.h"
#include "GatewayContext.h"
#include "GuardedServer.h"
#include "Router.h"
#include "SeedFile.h"
#include "StaticFiles.h"
#include "Storage.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace gateway {

namespace {
constexpr std::size_t kMaxRequestBytes = kMaxEnvelopeBytes;
constexpr std::size_t kKeepAliveRequests = 10'000;

// Wall-clock time since the Unix epoch, because the audit line prints it as a UTC date; a steady
// clock has no such fixed start.
std::int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The keys are matched against the service part of the request path, whose route accepts letters
// only, so a name with a digit or underscore could not be reached.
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

// SQLite's connections work on this machine's cores; PostgreSQL's mostly wait on the network.
int ConnectionsFor(const GatewayOptions& options) {
  constexpr int kPostgresConnections = 32;
  if (options.databaseConnections > 0) return options.databaseConnections;
  if (IsPostgresLocation(options.databasePath)) return kPostgresConnections;
  // hardware_concurrency() may return 0 when the count is unknown; the floor of 2 covers that as
  // well as a single core.
  return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// "application/json", with or without parameters such as a charset.
bool IsJson(const httplib::Request& request) {
  std::string type = request.get_header_value("Content-Type");
  // With no semicolon, find gives npos and the whole value stays. "Application/JSON ;
  // charset=utf-8" ends as "application/json".
  type = type.substr(0, type.find(';'));
  std::erase(type, ' ');
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type == "application/json";
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}
}  // namespace

struct GatewayServer::Impl {
  explicit Impl(GatewayOptions givenOptions)
      : options(Defaulted(std::move(givenOptions))),
        pool(OpenStorage({.location = options.databasePath,
                          .connections = ConnectionsFor(options),
                          .syncEveryCommit = options.syncEveryCommit})),
        context(*pool, {.counterSignatureKey = options.counterSignatureKey,
                        .lifetimes = options.lifetimes,
                        .throttle = options.throttle,
                        .passwordIterations = options.passwordIterations,
                        .clock = options.clock}),
        router(BuildServices(context)),
        http(options.connections,
             {.errorBody = [](std::string_view message) { return Refusal(400, message).body; },
              .refused = [this](std::string_view peer, int status, std::string_view message) {
                Audit(peer, "refused " + std::to_string(status) + " " + std::string(message));
              }}) {
    // Seeding finishes before Start can listen, so no request meets a half-seeded store.
    if (!options.seedPath.empty()) Seed();
    Route();
  }

  static GatewayOptions Defaulted(GatewayOptions options) {
    if (!options.log) options.log = [](const std::string& line) { std::cout << line << std::endl; };
    // The defaults must be in place before the context is built, since it copies this clock and
    // calling an empty std::function throws.
    if (!options.clock) options.clock = SystemMilliseconds;
    return options;
  }

  void Seed() {
    const SeedResult result = ApplySeedFile(options.seedPath, context.accounts, options.passwordIterations);
    Log("seed added " + std::to_string(result.applicationsAdded) + " application(s) and " +
        std::to_string(result.playersAdded) + " player(s)");
  }

  void Route() {
    http.set_payload_max_length(kMaxRequestBytes);
    http.set_keep_alive_max_count(kKeepAliveRequests);
    // A declared length past the cap is refused before a byte of the body is read.
    http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      const std::string declared = request.get_header_value("Content-Length");
      // A request without the header, such as a chunked one, passes here and is counted by
      // ReadCapped instead. A number too large for strtoull comes back as its maximum, so it is
      // refused as well.
      if (declared.empty() || std::strtoull(declared.c_str(), nullptr, 10) <= kMaxRequestBytes) {
        return httplib::Server::HandlerResponse::Unhandled;
      }
      Send(request, response, Refuse(413, "the request is too large"), "");
      return httplib::Server::HandlerResponse::Handled;
    });
    http.Post(R"(/rest/([A-Za-z]+)/amfJson)", [this](const httplib::Request& request, httplib::Response& response,
                                                     const httplib::ContentReader& read) {
      // Set before the checks, so a page from an allowed origin can also read a refusal.
      AllowOrigin(request, response);
      const std::string service = request.matches[1].str();
      RouterAnswer answer;
      if (!IsJson(request)) {
        answer = Refuse(415, "the body must be sent as application/json");
      } else if (!OriginAllowed(request)) {
        // The origin is checked before the body is read and before the router runs, so a refused
        // page causes no operation.
        answer = Refuse(403, "this web page may not call the gateway");
      } else if (std::string body; !ReadCapped(read, body)) {
        answer = Refuse(413, "the request is too large");
      } else {
        // Clean-up rides on accepted requests, with no timer of its own; an idle gateway removes
        // nothing.
        context.CleanUpWhenDue();
        answer = router.Handle(service, body, request.remote_addr);
      }
      Send(request, response, answer, service);
    });
    // A browser asks before it posts JSON from another origin (the web build's page).
    http.Options(R"(/rest/([A-Za-z]+)/amfJson)", [this](const httplib::Request& request, httplib::Response& response) {
      if (AllowOrigin(request, response)) {
        response.set_header("Access-Control-Allow-Methods", "POST");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "600");
      }
      // A refused origin gets the same 204 but no allow headers, and their absence is what makes
      // the browser hold back the post.
      response.status = 204;
    });
    if (!options.webRoot.empty()) ServeWebFolder();
  }

  void ServeWebFolder() {
    // The handler outlives this function, so it shares ownership of the files instead of referring
    // to a local.
    auto files = std::make_shared<StaticFiles>(options.webRoot);
    http.Get(R"(/.*)", [files](const httplib::Request& request, httplib::Response& response) {
      std::optional<StaticFile> file = files->Find(request.path);
      response.set_header("X-Content-Type-Options", "nosniff");
      if (!file) {
        response.status = 404;
        response.set_content("not found", "text/plain; charset=utf-8");
        return;
      }
      response.set_header("Cache-Control", file->cacheControl);
      response.set_content(std::move(file->body), file->contentType);
    });
  }

  void Send(const httplib::Request& request, httplib::Response& response, const RouterAnswer& answer,
            std::string_view service) {
    // Without an outcome, the line names the service from the path; a refusal made before routing
    // has no service and passes "".
    Audit(request.remote_addr, answer.outcome.empty() ? service : answer.outcome);
    response.status = answer.httpStatus;
    response.set_content(answer.body, "application/json");
  }

  // Reads the body up to the cap, whatever its transfer encoding.
  static bool ReadCapped(const httplib::ContentReader& read, std::string& body) {
    bool fits = true;
    read([&](const char* data, std::size_t length) {
      // Tested before appending, so the body never grows past the cap: with 8,388,000 bytes held,
      // a piece of 1,000 would pass 8,388,608, so it is dropped and returning false stops the
      // read.
      fits = body.size() + length <= kMaxRequestBytes;
      if (fits) body.append(data, length);
      return fits;
    });
    if (!fits) GuardedServer::CloseAfterAnswer();
    return fits;
  }

  // The body was not read, so the connection cannot carry another request.
  static RouterAnswer Refuse(int status, std::string_view message) {
    GuardedServer::CloseAfterAnswer();
    return Refusal(status, message);
  }

  // No Origin: not a browser page (the desktop game, a tool). A page's origin must be allowed.
  bool OriginAllowed(const httplib::Request& request) const {
    if (!request.has_header("Origin")) return true;
    const std::string origin = request.get_header_value("Origin");
    const auto& allowed = options.allowedOrigins;
    return origin == "http://" + request.get_header_value("Host") ||
           std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
  }

  bool AllowOrigin(const httplib::Request& request, httplib::Response& response) const {
    if (!request.has_header("Origin") || !OriginAllowed(request)) return false;
    // Names the caller's origin instead of a wildcard, and Vary tells caches that the answer
    // differs by origin.
    response.set_header("Access-Control-Allow-Origin", request.get_header_value("Origin"));
    response.set_header("Vary", "Origin");
    return true;
  }

  void Audit(std::string_view peer, std::string_view outcome) { Log(AuditLine(options.clock(), peer, outcome)); }

  void Log(const std::string& line) {
    // The lock is held while the callback runs and is not recursive, so a log callback must not
    // cause another line to be logged on its thread.
    std::lock_guard lock(logMutex);
    options.log(line);
  }

  // The order matters: the pool and context are built from options, the context uses the pool, and
  // the router's services use the context. Destruction runs in reverse, and the thread goes before
  // the server it runs, so it must be joined by then.
  GatewayOptions options;
  std::unique_ptr<ConnectionPool> pool;
  GatewayContext context;
  Router router;
  GuardedServer http;
  std::thread thread;
  std::mutex logMutex;  // only keeps log lines whole
  bool started = false;
};

GatewayServer::GatewayServer(GatewayOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}

GatewayServer::~GatewayServer() { Stop(); }

int GatewayServer::Start(int port) {
  if (impl->started) throw std::logic_error("the gateway was started already");
  const std::string& host = impl->options.bindAddress;
  int bound = port;
  // Port 0 lets the system choose a free port, which is why the bound port is returned. Both ways
  // of failing end up as -1.
  if (port == 0) {
    bound = impl->http.bind_to_any_port(host);
  } else if (!impl->http.bind_to_port(host, port)) {
    bound = -1;
  }
  if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  impl->http.WidenBacklog();
  if (!IsLoopback(host)) {
    impl->Log("warning: listening on " + host +
              " over plain HTTP, so passwords and tokens cross the network readable; serve it behind a TLS proxy");
  }
  // Set only once the bind has succeeded and not cleared by Stop, so a stopped gateway cannot be
  // started again.
  impl->started = true;
  impl->thread = std::thread([this] { impl->http.listen_after_bind(); });
  // A stop() that comes before the accept loop runs would be lost, so wait until it runs.
  while (!impl->http.is_running()) std::this_thread::yield();
  return bound;
}

void GatewayServer::Stop() {
  // Makes a second Stop, or one without a Start, do nothing. The destructor relies on this, and on
  // the join below, because destroying a joinable std::thread ends the process.
  if (!impl->thread.joinable()) return;
  impl->http.stop();
  impl->thread.join();
}

}  // namespace gateway
