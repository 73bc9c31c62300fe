#pragma once
// A secret store over a blocking key-store back end: calls run one after another on a worker
// thread, so a keyring prompt never holds up the frame loop, and each result gives up after a
// time-out (the back end is then asked to cancel the call in progress).
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/services/SecretStore.h"

namespace engine {

/// What a blocking back end answers for one call.
struct SecretAnswer {
    SecretStatus status = SecretStatus::Error;
    std::string value;
    std::string error;
};

/// Blocking key-store calls; run on the worker thread only.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;
    virtual SecretAnswer Store(const std::string& key, const std::string& secret) = 0;
    virtual SecretAnswer Read(const std::string& key) = 0;
    virtual SecretAnswer Delete(const std::string& key) = 0;
    /// Asks the call in progress to give up; called from another thread.
    virtual void CancelCurrent() {}
};

class ThreadedSecretStore final : public SecretStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    /// `clock` is the steady clock unless a test gives its own.
    explicit ThreadedSecretStore(std::unique_ptr<SecretBackend> backend,
                                 std::chrono::milliseconds timeout = DefaultTimeout,
                                 Clock clock = {});
    ~ThreadedSecretStore() override;
    ThreadedSecretStore(const ThreadedSecretStore&) = delete;
    ThreadedSecretStore& operator=(const ThreadedSecretStore&) = delete;

    std::shared_ptr<SecretResult> Store(std::string_view key, std::string_view secret) override;
    std::shared_ptr<SecretResult> Read(std::string_view key) override;
    std::shared_ptr<SecretResult> Delete(std::string_view key) override;

private:
    struct Shared;
    using Call = std::function<SecretAnswer(SecretBackend&)>;
    std::shared_ptr<SecretResult> Enqueue(Call call);
    static void Run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::chrono::milliseconds timeout_;
    Clock clock_;
    std::thread worker_;
};

}  // namespace engine
