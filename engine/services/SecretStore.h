#pragma once
// Protected credential storage (the desktop's key store). Calls may block behind a keyring
// prompt, so every call returns at once with a result that the game polls; a result always
// finishes, within a bounded time. A failure is an error result: a secret never goes anywhere
// else instead.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class SecretStatus { Pending, Ok, NotFound, Error };

/// The answer of one call: Ok (with the secret for a read), NotFound, or Error with a text.
/// Thread-safe: a worker finishes it, the main thread polls it.
class SecretResult : public AsyncOperation {
public:
    static std::shared_ptr<SecretResult> Finished(SecretStatus status, std::string value = {},
                                                  std::string error = {});

    bool IsDone() const override;
    SecretStatus Status() const;
    bool IsOk() const { return Status() == SecretStatus::Ok; }
    /// The secret of a successful read; empty otherwise.
    std::string Value() const;
    std::string Error() const;

    /// Sets the outcome once; later calls are ignored (a late worker after a time-out).
    void Finish(SecretStatus status, std::string value = {}, std::string error = {});

    /// Blocks until finished or `limit` has passed; returns IsDone(). Never call it on the frame
    /// loop: it is for shutdown paths, tools and tests.
    bool BlockUntilDone(std::chrono::milliseconds limit) const;

    /// Consulted by IsDone while pending: returning true finishes the result as timed out.
    void SetDeadlineCheck(std::function<bool()> expired);

private:
    void ExpireIfDue() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    SecretStatus status_ = SecretStatus::Pending;
    std::string value_;
    std::string error_;
    std::function<bool()> expired_;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::shared_ptr<SecretResult> Store(std::string_view key, std::string_view secret) = 0;
    /// Ok with the secret, or NotFound.
    virtual std::shared_ptr<SecretResult> Read(std::string_view key) = 0;
    /// Ok when something was removed, NotFound when nothing was stored under the key.
    virtual std::shared_ptr<SecretResult> Delete(std::string_view key) = 0;
    /// Called once a frame.
    virtual void Poll() {}
};

/// For platforms without protected storage: every call fails at once.
class NoSecretStore final : public SecretStore {
public:
    static constexpr std::string_view Message = "no protected storage on this platform";
    std::shared_ptr<SecretResult> Store(std::string_view, std::string_view) override;
    std::shared_ptr<SecretResult> Read(std::string_view) override;
    std::shared_ptr<SecretResult> Delete(std::string_view) override;
};

}  // namespace engine
