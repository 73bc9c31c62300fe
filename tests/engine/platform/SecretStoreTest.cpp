/*
 * Tests the asynchronous secret stores: calls return a SecretResult at once, and the test waits on
 * it or polls it. ThreadedSecretStore runs against a back end that blocks on demand and a clock
 * moved by hand, so timeouts are checked without real waiting. The libsecret tests talk to a real
 * service over the session bus, and skip or start a separate process when the state of the bus or
 * the keyring matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "engine/platform/libsecret/LibSecretBackend.h"
#include "engine/services/ThreadedSecretStore.h"

namespace {

using namespace std::chrono_literals;
using engine::SecretResult;
using engine::SecretStatus;

constexpr auto answerLimit = 20s;  // a generous bound; a healthy store answers in milliseconds

/// A back end whose calls block until the test lets them go.
class GatedBackend final : public engine::SecretBackend {
public:
    // Set from inside the blocking call, so a test can wait until the worker is really there. A
    // promise can be set once, so one GatedBackend serves a single blocking call.
    std::promise<void> entered;
    std::promise<void> release;
    // Initialised from release, so it must stay declared after it.
    std::shared_future<void> released = release.get_future().share();
    // Atomic because the store's worker thread and the test thread both use the counters.
    std::atomic<int> cancels = 0;
    std::atomic<int> calls = 0;

    engine::SecretAnswer Store(const std::string&, const std::string&) override { return Block(); }
    engine::SecretAnswer Read(const std::string& key) override {
        // This key answers without blocking, which lets a test show that the worker goes on after
        // a stuck call.
        if (key == "free") {
            ++calls;
            return {SecretStatus::Ok, "value", {}};
        }
        return Block();
    }
    engine::SecretAnswer Delete(const std::string&) override { return Block(); }
    void CancelCurrent() override { ++cancels; }

private:
    engine::SecretAnswer Block() {
        // Counted before entered is set, so a test woken by entered already sees this call in the
        // count.
        ++calls;
        entered.set_value();
        released.wait();
        return {SecretStatus::Ok, "late", {}};
    }
};

/// A clock the test moves by hand.
struct ManualClock {
    std::atomic<std::chrono::steady_clock::rep> ticks{0};
    engine::ThreadedSecretStore::Clock Function() {
        // The lambda keeps a pointer to this clock, so the clock must outlive the store that calls
        // it. The test declares it before the store for that reason.
        return [this] { return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks.load())); };
    }
    void Advance(std::chrono::milliseconds by) {
        ticks += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by).count();
    }
};

TEST(ThreadedSecretStore, ACallStuckBehindAPromptTimesOutAndIsCancelled) {
    ManualClock clock;
    auto backend = std::make_unique<GatedBackend>();
    // Taken before the pointer is moved into the store, since the test still needs to reach the
    // gate and the counters.
    GatedBackend& gate = *backend;
    engine::ThreadedSecretStore store(std::move(backend), 5000ms, clock.Function());

    std::shared_ptr<SecretResult> stuck = store.Read("UserSwitchToken");
    std::shared_ptr<SecretResult> queued = store.Store("user", "someone");
    // Without this wait the clock could pass the deadline before the worker took the first call,
    // and the number of cancels would depend on timing.
    gate.entered.get_future().wait();  // the worker is inside the blocking call

    clock.Advance(4999ms);
    EXPECT_FALSE(stuck->IsDone());
    EXPECT_FALSE(queued->IsDone());

    // This completes exactly 5000 ms. No real time passes, so the result must judge its deadline
    // by the given clock when it is asked.
    clock.Advance(1ms);
    ASSERT_TRUE(stuck->IsDone());
    EXPECT_EQ(stuck->Status(), SecretStatus::Error);
    EXPECT_EQ(stuck->Error(), "timed out");
    // One cancel for two timeouts: the queued call had not reached the back end, so there was
    // nothing to cancel for it.
    EXPECT_EQ(gate.cancels, 1);
    ASSERT_TRUE(queued->IsDone());
    EXPECT_EQ(queued->Error(), "timed out");

    // The late answer changes nothing; the queued call is dropped, not run behind the caller's back.
    gate.release.set_value();
    // This call's deadline counts from the present manual time, which no longer moves, so it
    // cannot time out. The wait below is bounded in real time instead.
    std::shared_ptr<SecretResult> next = store.Read("free");
    ASSERT_TRUE(next->BlockUntilDone(answerLimit));
    EXPECT_EQ(next->Status(), SecretStatus::Ok);
    EXPECT_EQ(next->Value(), "value");
    EXPECT_EQ(stuck->Error(), "timed out");
    // The two calls are the stuck Read and the free one. A third would mean that the timed-out
    // Store had still been run.
    EXPECT_EQ(gate.calls, 2);
}

TEST(NoSecretStore, EveryCallFailsAtOnce) {
    engine::NoSecretStore store;
    for (const auto& result : {store.Store("user", "x"), store.Read("user"), store.Delete("user")}) {
        ASSERT_TRUE(result->IsDone());
        EXPECT_EQ(result->Status(), SecretStatus::Error);
        EXPECT_EQ(result->Error(), engine::NoSecretStore::Message);
    }
}

bool HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as no bus.
    return address && *address;
}

// Hands the result back so that callers can read its status in the same expression. Running out of
// time is recorded as a failure but does not end the test.
std::shared_ptr<SecretResult> Finished(std::shared_ptr<SecretResult> result) {
    EXPECT_TRUE(result->BlockUntilDone(answerLimit));
    return result;
}

TEST(LibSecretStore, StoresReadsReplacesAndDeletes) {
    if (!HasSessionBus()) {
        GTEST_SKIP() << "no D-Bus session bus; run the tests through tools/with-keyring.sh";
    }
    auto store = engine::CreateLibSecretStore();
    // Keys of their own, so a run against a real keyring never touches the game's entries.
    std::string key = "test.UserSwitchToken." + std::to_string(::getpid());
    std::string other = "test.password." + std::to_string(::getpid());

    auto stored = Finished(store->Store(key, "tøken-1"));
    ASSERT_EQ(stored->Status(), SecretStatus::Ok) << stored->Error();
    ASSERT_EQ(Finished(store->Store(other, "p"))->Status(), SecretStatus::Ok);
    // Storing under a key that exists replaces its value. The other key is read afterwards to show
    // that it was left alone.
    ASSERT_EQ(Finished(store->Store(key, "tøken-2"))->Status(), SecretStatus::Ok);

    auto read = Finished(store->Read(key));
    EXPECT_EQ(read->Status(), SecretStatus::Ok) << read->Error();
    EXPECT_EQ(read->Value(), "tøken-2");
    EXPECT_EQ(Finished(store->Read(other))->Value(), "p");

    EXPECT_EQ(Finished(store->Delete(key))->Status(), SecretStatus::Ok);
    EXPECT_EQ(Finished(store->Read(key))->Status(), SecretStatus::NotFound);
    // Deleting a missing entry reports NotFound, which is kept apart from Error.
    EXPECT_EQ(Finished(store->Delete(key))->Status(), SecretStatus::NotFound);
    EXPECT_EQ(Finished(store->Read(other))->Value(), "p");
    EXPECT_EQ(Finished(store->Delete(other))->Status(), SecretStatus::Ok);
}

/// The check itself, run inside a keyring session of its own (it locks that keyring for good).
void CheckLockedKeyring() {
    auto store = engine::CreateLibSecretStore();
    // Stored before locking, so the Read below fails because of the lock and not because the entry
    // is missing.
    ASSERT_EQ(Finished(store->Store("test.locked", "x"))->Status(), SecretStatus::Ok);
    ASSERT_EQ(std::system("gdbus call --session --dest org.freedesktop.secrets "
                          "--object-path /org/freedesktop/secrets "
                          "--method org.freedesktop.Secret.Service.Lock "
                          "\"['/org/freedesktop/secrets/collection/login']\" >/dev/null"),
              0);
    for (const auto& result : {store->Store("test.locked", "y"), store->Read("test.locked")}) {
        ASSERT_TRUE(result->BlockUntilDone(answerLimit));
        EXPECT_EQ(result->Status(), SecretStatus::Error) << result->Error();
        EXPECT_EQ(result->Value(), "");
    }
}

TEST(LibSecretStore, ALockedKeyringAnswersWithAnError) {
    // This test plays two parts. Started normally, it runs its own binary again through the
    // keyring script with this variable set; the started copy comes in here, does the check and
    // returns, so the nesting stops after one level.
    if (std::getenv("PD_LOCKED_KEYRING_CHECK")) {
        CheckLockedKeyring();
        return;
    }
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = "env -u PD_KEYRING_SESSION PD_LOCKED_KEYRING_CHECK=1 '" PD_ASSETS_DIR
                          "/../tools/with-keyring.sh' '" +
                          self + "' --gtest_filter=LibSecretStore.ALocked*";
    // A failed check makes the inner test run exit with a non-zero code, which arrives here as the
    // command's status.
    EXPECT_EQ(std::system(command.c_str()), 0) << "failed: " << command;
}

// Runs in a fresh process: the bus connection of a process is made once and then kept.
TEST(LibSecretStoreDeathTest, WithoutASecretServiceEveryCallIsABoundedError) {
    // The threadsafe style starts the binary anew instead of only forking, so the child does not
    // inherit a bus connection made by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pd-no-bus", 1);
            auto store = engine::CreateLibSecretStore(5000ms);
            bool allErrors = true;
            for (const auto& result : {store->Store("user", "x"), store->Read("user"),
                                       store->Delete("user")}) {
                // The block runs in the child process, so the outcome is gathered in a flag and
                // reported through the exit code. The printed message must also match the pattern,
                // which needs at least one character after the prefix.
                bool done = result->BlockUntilDone(answerLimit);
                allErrors = allErrors && done && result->Status() == SecretStatus::Error &&
                            !result->Error().empty();
                std::fprintf(stderr, "answer: %s\n", result->Error().c_str());
            }
            std::exit(allErrors ? 0 : 1);
        },
        testing::ExitedWithCode(0), "answer: .+");
}

}  // namespace
