// gateway-load-bench: drives a running gateway (or several sharing one database) over keep-alive
// connections on loopback and prints throughput and latency. Not a test: run it by hand.
//
//   gateway-load-bench seed FILE [PLAYERS]           writes a seed of bench players for the gateway
//   gateway-load-bench mixed SEED PORT[,PORT…] [SECONDS] [CONNECTIONS] [FIRST_PLAYER]
//   gateway-load-bench probe SEED PORT [SECONDS]      status probe latency while 20 sign-ins run
//   gateway-load-bench kill SEED GATEWAY DB [ROUNDS]  kill -9 during saves; no answered save lost
#include "KeepAliveClient.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// WriteSeed stores this UUID in the seed and SignIn asks for a token under it, so a change here
// calls for a newly written seed.
constexpr const char* kApp = "5d1f2e3c-4b5a-4968-8776-1a2b3c4d5e6f";
constexpr std::int32_t kSignatureKey = 0x2F6D9A41;  // the gateway's default

struct Player {
  std::string nick;
  std::string password;
};

// Keeps the file's order, so an index means the same player in each bench that reads this seed. A
// file that is missing or is not JSON makes json::parse throw.
std::vector<Player> ReadPlayers(const std::string& seed) {
  const json parsed = json::parse(std::ifstream(seed));
  std::vector<Player> players;
  for (const json& entry : parsed["players"]) players.push_back({entry["nick"], entry["password"]});
  return players;
}

// The extra braces make arrays of one: the operation sits at bodies[0].targetURI and its record at
// bodies[0].data[0], the same path Call takes through the answer.
std::string Envelope(const std::string& operation, const json& data) {
  return json{{"version", 3},
              {"headers", json::array()},
              {"bodies", {{{"targetURI", operation}, {"responseURI", "/1"}, {"data", {data}}}}}}
      .dump();
}

// One keep-alive connection speaking the envelope.
class Connection {
 public:
  // Opens no socket yet; the first request connects.
  explicit Connection(int port) : client(port) {}
  // The answer's data record; null when the exchange failed.
  json Call(const std::string& service, const std::string& operation, const json& data) {
    const auto answer = Post(service, Envelope(operation, data));
    // A lost connection and a status other than 200 both come back as null, so callers cannot tell
    // them apart.
    if (!answer || answer->status != 200) return nullptr;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends as null below.
    const json envelope = json::parse(answer->body, nullptr, false);
    if (!envelope.is_object()) return nullptr;
    return envelope["bodies"][0]["data"][0];
  }
  // True when the envelope (made once, sent many times) was answered "ok". Only the status is
  // looked for, so the bench spends its time sending rather than reading.
  bool Ok(const std::string& service, const std::string& envelope) {
    const auto answer = Post(service, envelope);
    // Matches the exact text, without a space after the colon, so an answer formatted otherwise
    // counts as a failure.
    return answer && answer->status == 200 && answer->body.find(R"("status":"ok")") != std::string::npos;
  }

 private:
  std::optional<bench::Answer> Post(const std::string& service, const std::string& envelope) {
    return client.PostJson("/rest/" + service + "/amfJson", envelope);
  }

  // Cannot be copied or moved, so neither can a Connection; that is why Mixed keeps its
  // connections behind unique_ptr.
  bench::KeepAliveClient client;
};

// "8080,8081" gives 8080 and 8081. An item that does not start with a number makes stoi throw, as
// does an empty one between two commas.
std::vector<int> Ports(const std::string& list) {
  std::vector<int> ports;
  std::stringstream stream(list);
  for (std::string port; std::getline(stream, port, ',');) ports.push_back(std::stoi(port));
  return ports;
}

// The token goes into the later calls as it is; the ticket is only used to work out the signature
// of an increment.
struct Session {
  std::string token;
  std::int32_t ticket = 0;
};

// Takes two calls on one connection: createToken gives the token and ticket, then login ties the
// player to that token. A refused login ends the whole process, other threads included.
Session SignIn(Connection& connection, const Player& player) {
  Session session;
  const json created = connection.Call("Token", "createToken", {{"appUuid", kApp}});
  session.token = created["flashvars"]["token"];
  session.ticket = created["flashvars"]["sessionTicket"];
  const json login = connection.Call("Token", "login",
                                     {{"token", session.token}, {"login", player.nick}, {"password", player.password}});
  // Null is tested first because indexing a const null value by key throws.
  if (login.is_null() || login["status"] != "ok") {
    std::cerr << "sign-in of " << player.nick << " failed: " << login.dump() << "\n";
    std::exit(1);
  }
  return session;
}

// The name "saved_state" has to match the resourceName that the loads ask for, in Mixed as well as
// in KillLoop.
json SaveData(const Session& session, int slot, const std::string& state) {
  return {{"token", session.token},
          {"slotNumber", slot},
          {"metaData", "bench"},
          {"data", {{{"name", "saved_state"}, {"state", state}}}}};
}

// Each thread fills its own Figures, so recording needs no lock. A failed request adds a latency
// too, so failures are a part of the request count and not an addition to it.
struct Figures {
  std::vector<double> latenciesMs;
  long failures = 0;
};

// Merges the samples before sorting, so the percentiles are those of all requests together. The
// threads that fill perThread must have been joined by now.
void Report(const std::string& what, std::vector<Figures>& perThread, double seconds) {
  std::vector<double> all;
  long failures = 0;
  for (Figures& figures : perThread) {
    all.insert(all.end(), figures.latenciesMs.begin(), figures.latenciesMs.end());
    failures += figures.failures;
  }
  std::sort(all.begin(), all.end());
  // Takes the sample at share times the count: of 200 sorted samples p50 is all[100]. The min
  // keeps the index on the last sample for a share near 1.
  const auto at = [&](double share) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, std::size_t(share * all.size()))]; };
  std::printf("%s: %zu requests in %.1f s = %.0f req/s, p50 %.2f ms, p99 %.2f ms, max %.2f ms, failures %ld\n",
              what.c_str(), all.size(), seconds, all.size() / seconds, at(0.5), at(0.99), all.empty() ? 0.0 : all.back(),
              failures);
}

// Signs each connection in at once: a sign-in takes a while (the password hash), so one after
// another would keep a big bench waiting.
std::vector<Session> SignInAll(std::vector<std::unique_ptr<Connection>>& links, const std::vector<Player>& players,
                               int firstPlayer) {
  // Sized before the threads start, so each one writes its own element and the vector never
  // reallocates under them.
  std::vector<Session> sessions(links.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < links.size(); ++i) {
    // The modulo wraps past the last player: with 64 players and firstPlayer 60, connection 5
    // signs in as player 1. Connections beyond the number of players therefore share players.
    threads.emplace_back(
        [&, i] { sessions[i] = SignIn(*links[i], players[(firstPlayer + i) % players.size()]); });
  }
  for (auto& thread : threads) thread.join();
  return sessions;
}

// The order is shared with kKindNames and with the requests array in Mixed. kKinds is the count
// and has to stay last.
enum Kind { kRanking, kLoad, kSave, kCounter, kIncrement, kKinds };
constexpr const char* kKindNames[kKinds] = {"ranking", "load", "save", "counter", "increment"};

// Ranking 30 %, load 25 %, save 20 %, counter 15 %, increment 10 %. Connection i signs in as
// player firstPlayer + i, so benches run side by side can keep to players of their own.
int Mixed(const std::vector<Player>& players, const std::vector<int>& ports, double seconds, int connections,
          int firstPlayer) {
  std::vector<std::unique_ptr<Connection>> links;
  // Spreads the connections over the ports in turn: with two ports, even connections use the first
  // and odd ones the second.
  for (int i = 0; i < connections; ++i) links.push_back(std::make_unique<Connection>(ports[i % ports.size()]));
  const std::vector<Session> sessions = SignInAll(links, players, firstPlayer);
  std::fprintf(stderr, "signed in; running %.0f s\n", seconds);
  // Indexed by kind, then by connection. Thread i touches only element i of each kind, so the
  // threads need no lock.
  std::vector<std::vector<Figures>> figures(kKinds, std::vector<Figures>(connections));
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  // The clock starts after the sign-ins, so their password hashing does not count in the
  // throughput.
  const auto start = Clock::now();
  for (int i = 0; i < connections; ++i) {
    threads.emplace_back([&, i] {
      // Seeded with the connection's number, so connection i goes through the same sequence of
      // kinds in every run.
      std::mt19937 random(i);
      Connection& link = *links[i];
      const Session& session = sessions[i];
      // The sum is done unsigned, where a carry past 32 bits wraps instead of overflowing. A
      // ticket of 0 gives the key plus one, 0x2F6D9A42.
      const std::int32_t signature = static_cast<std::int32_t>(
          (static_cast<std::uint32_t>(session.ticket) ^ static_cast<std::uint32_t>(kSignatureKey)) + 1u);
      // Indexed by Kind, so the entries must stand in the order of the enum. They are built before
      // the loop, which keeps JSON work out of the measured time.
      const std::pair<const char*, std::string> requests[kKinds] = {
          {"Ranking", Envelope("getRanking", {{"token", session.token}})},
          {"AppState",
           Envelope("loadAppState", {{"token", session.token}, {"slotNumber", 0}, {"resourceName", "saved_state"}})},
          {"AppState", Envelope("saveAppState", SaveData(session, 0, std::string(1024, 'x')))},
          {"Metric", Envelope("getCounter", {{"token", session.token}, {"key", "bench"}})},
          {"Metric", Envelope("incrementCounter",
                              {{"token", session.token}, {"key", "bench"}, {"increment", 1}, {"signature", signature}})},
      };
      while (!stop) {
        const int pick = static_cast<int>(random() % 100);
        // The limits are running sums of the shares: 30, 30+25=55, 55+20=75 and 75+15=90. A pick
        // of 60 is a save, and 90 to 99 are increments.
        const Kind kind = pick < 30 ? kRanking : pick < 55 ? kLoad : pick < 75 ? kSave : pick < 90 ? kCounter : kIncrement;
        const auto began = Clock::now();
        const bool ok = link.Ok(requests[kind].first, requests[kind].second);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        Figures& mine = figures[kind][i];
        mine.latenciesMs.push_back(ms);
        if (!ok) ++mine.failures;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& thread : threads) thread.join();
  // Taken after the join, because a thread looks at stop only between requests. Requests that end
  // after the stop are counted, so their time must be too.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<Figures> all;
  for (int kind = 0; kind < kKinds; ++kind) {
    Report("  " + std::string(kKindNames[kind]), figures[kind], elapsed);
    // Collects the raw samples, since the percentiles of the whole mix cannot be worked out from
    // those of the kinds.
    all.insert(all.end(), figures[kind].begin(), figures[kind].end());
  }
  Report("mixed", all, elapsed);
  return 0;
}

// A status probe's latency while 20 players sign in again and again.
int Probe(const std::vector<Player>& players, int port, double seconds) {
  std::atomic<bool> stop{false};
  std::vector<Figures> logins(20);
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i) {
    threads.emplace_back([&, i] {
      Connection link(port);
      const Player& player = players[i % players.size()];
      // This first sign-in is not measured; the loop then repeats just the login, on the same
      // token and connection.
      const Session session = SignIn(link, player);
      while (!stop) {
        const auto began = Clock::now();
        const json answer = link.Call("Token", "login",
                                      {{"token", session.token}, {"login", player.nick}, {"password", player.password}});
        logins[i].latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        if (answer.is_null() || answer["status"] != "ok") ++logins[i].failures;
      }
    });
  }
  std::vector<Figures> probe(1);
  Connection link(port);
  const auto start = Clock::now();
  // Starts without waiting for the threads' first sign-ins, so the earliest probes may run beside
  // those.
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    const auto began = Clock::now();
    const json answer = link.Call("ServerStatus", "getServerStatus", json::object());
    probe[0].latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    if (answer.is_null() || answer["status"] != "ok") ++probe[0].failures;
    // The pause holds the probe below 200 requests a second, so its req/s figure says nothing
    // about capacity; its latencies are what counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop = true;
  for (auto& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  Report("status probe", probe, elapsed);
  Report("sign-ins", logins, elapsed);
  return 0;
}

// Returns the child's pid once the port answers, so callers can connect at once. The caller has to
// kill and reap it.
pid_t StartGateway(const std::string& program, const std::string& db, const std::string& seed, int port) {
  const pid_t child = fork();
  if (child == 0) {
    // Drops the gateway's "listening on" lines, which would mix with the bench's own output; its
    // error output still shows.
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), "--port", std::to_string(port).c_str(), "--db", db.c_str(), "--seed",
          seed.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl failed. _exit leaves out the exit handlers and the flush of output
    // buffers copied from the parent.
    _exit(127);
  }
  // A fresh database first hashes the seed's passwords, which takes a while.
  for (int i = 0; i < 9000; ++i) {
    httplib::Client probe("127.0.0.1", port);
    // Any HTTP answer will do, an error status as well; only a failed exchange is tried again.
    if (probe.Get("/")) return child;
    // With the 9000 tries this allows at least 180 s before giving up.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::cerr << "the gateway did not start\n";
  ::kill(child, SIGKILL);
  std::exit(1);
}

// Saves run while the gateway is killed with SIGKILL; after each restart every save that was
// answered "ok" must read back (or the one still in flight, which may or may not have landed).
int KillLoop(const std::vector<Player>& players, const std::string& program, const std::string& db,
             const std::string& seed, int rounds) {
  constexpr int kPort = 18787;
  constexpr int kWriters = 16;
  // Each writer needs a player of its own: two writers in one slot would overwrite each other's
  // numbers and look like lost saves.
  if (players.size() < kWriters) {
    std::cerr << "the kill loop needs a seed of at least " << kWriters << " players\n";
    return 2;
  }
  pid_t gateway = StartGateway(program, db, seed, kPort);
  // Signed in once for all rounds, so the tokens have to outlive each kill as the saves do.
  std::vector<Session> sessions;
  {
    Connection link(kPort);
    for (int i = 0; i < kWriters; ++i) sessions.push_back(SignIn(link, players[i % players.size()]));
  }
  // The highest number known to be saved for each writer, -1 for none. Writers change only their
  // own element, and this thread reads them after the join.
  std::vector<long> acknowledged(kWriters, -1);
  std::vector<long> inFlight(kWriters, -1);
  long answered = 0;
  long lost = 0;
  std::mt19937 random(7);
  for (int round = 0; round < rounds; ++round) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        Connection link(kPort);
        // Each writer owns its own player's slot 0 and writes increasing numbers into it.
        while (!stop) {
          // Goes above both, so a number that was refused is not sent again in the same round:
          // with 4 acknowledged and 5 refused, the next is 6.
          const long next = std::max(acknowledged[w], inFlight[w]) + 1;
          inFlight[w] = next;
          const json answer = link.Call("AppState", "saveAppState", SaveData(sessions[w], 0, std::to_string(next)));
          if (answer.is_null()) break;  // the gateway is gone
          if (answer["status"] == "ok") acknowledged[w] = next;
        }
      });
    }
    // Waits 200 to 999 ms; the fixed seed of the generator gives the same waits in each run.
    std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 800));
    ::kill(gateway, SIGKILL);
    ::waitpid(gateway, nullptr, 0);
    // Set only after the kill, so the writers are still saving when it strikes. Most leave through
    // the null answer; the flag ends one that has just finished a call.
    stop = true;
    for (auto& thread : writers) thread.join();
    // Starts on the same database, so what reads back below is what outlived the kill.
    gateway = StartGateway(program, db, seed, kPort);
    Connection link(kPort);
    for (int w = 0; w < kWriters; ++w) {
      const json loaded = link.Call("AppState", "loadAppState",
                                    {{"token", sessions[w].token}, {"slotNumber", 0}, {"resourceName", "saved_state"}});
      const std::string base64 = loaded.is_null() ? "" : loaded.value("state", "");
      std::string decoded;
      static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
      int bits = 0, value = 0;
      for (char c : base64) {
        const auto at = digits.find(c);
        if (at == std::string::npos) break;
        value = (value << 6) | static_cast<int>(at);
        bits += 6;
        if (bits >= 8) {
          bits -= 8;
          decoded.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
      }
      // No answer or an empty state counts as -1, which is a loss only if some save had been
      // acknowledged.
      const long stored = decoded.empty() ? -1 : std::stol(decoded);
      // With 41 acknowledged, 42 is fine, as that save landed before its answer could be sent,
      // while 40 is a loss. A writer adds at most one per round, however far back it fell.
      if (stored < acknowledged[w]) ++lost;
      acknowledged[w] = std::max(acknowledged[w], stored);
      // Drops a number that never landed, so the next round starts right above the highest one
      // known.
      inFlight[w] = acknowledged[w];
    }
    // Summed afresh because acknowledged runs on through all rounds. Numbers start at 0, so a
    // highest number of 41 counts as 42 saves.
    answered = 0;
    for (long a : acknowledged) answered += a + 1;
    std::printf("round %d: %ld saves answered so far, %ld lost\n", round + 1, answered, lost);
  }
  ::kill(gateway, SIGTERM);
  ::waitpid(gateway, nullptr, 0);
  std::printf("kill loop: %d rounds, %ld answered saves, %ld lost\n", rounds, answered, lost);
  return lost == 0 ? 0 : 1;
}

// Replaces an existing file and draws new passwords each time, so sign-ins with the new file fail
// against accounts made from an older one.
int WriteSeed(const std::string& path, int players) {
  const json application = {{"uuid", kApp},
                            {"name", "Bench"},
                            {"version", "1.0"},
                            {"deploymentType", "TEST"},
                            {"saveStateEnabled", true},
                            {"saveScoreEnabled", true},
                            {"saveStateMaxSlots", 4},
                            {"urnServiceUrl", "http://127.0.0.1/urn/"},
                            {"appUrnPath", "apps/bench/"}};
  // Built key by key: a nested brace list of one object reads as an array.
  json seed = json::object();
  seed["applications"] = json::array({application});
  seed["players"] = json::array();
  std::random_device entropy;
  for (int i = 0; i < players; ++i) {
    seed["players"].push_back({{"nick", "bench" + std::to_string(i)},
                               {"gender", "female"},
                               {"password", "pw-" + std::to_string(entropy()) + std::to_string(entropy())}});
  }
  std::ofstream(path) << seed.dump(2) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Arguments left off at the end take their fallback, given as text so that both go through the
  // same conversion.
  const auto arg = [&](std::size_t i, const std::string& fallback) { return i < args.size() ? args[i] : fallback; };
  const std::string mode = arg(0, "");
  if (mode == "seed" && args.size() >= 2) return WriteSeed(args[1], std::stoi(arg(2, "64")));
  // The other modes all take the seed second, so it is read before the mode is known.
  if (args.size() >= 3) {
    const auto players = ReadPlayers(args[1]);
    if (mode == "mixed") {
      return Mixed(players, Ports(args[2]), std::stod(arg(3, "60")), std::stoi(arg(4, "64")), std::stoi(arg(5, "0")));
    }
    if (mode == "probe") return Probe(players, std::stoi(args[2]), std::stod(arg(3, "30")));
    // The command line has the seed first, but KillLoop takes it after the program and the
    // database.
    if (mode == "kill" && args.size() >= 4) return KillLoop(players, args[2], args[3], args[1], std::stoi(arg(4, "50")));
  }
  std::cerr << "usage: gateway-load-bench seed FILE [PLAYERS] | mixed SEED PORTS [SECONDS] [CONNECTIONS] [FIRST_PLAYER] |\n"
               "       probe SEED PORT [SECONDS] | kill SEED GATEWAY DB [ROUNDS]\n";
  return 2;
}
