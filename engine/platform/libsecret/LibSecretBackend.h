#pragma once
// The desktop's key store over the Secret Service: one item per key under this app's schema
// "org.pixeldetective.Credentials", told apart by the attribute "key". libsecret itself is opened
// on the first call.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/ThreadedSecretStore.h"

namespace engine {

struct SecretLibrary;

class LibSecretBackend final : public SecretBackend {
public:
    static constexpr const char* SchemaName = "org.pixeldetective.Credentials";

    LibSecretBackend();
    ~LibSecretBackend() override;

    SecretAnswer Store(const std::string& key, const std::string& secret) override;
    SecretAnswer Read(const std::string& key) override;
    SecretAnswer Delete(const std::string& key) override;
    void CancelCurrent() override;

private:
    struct Call;
    const SecretLibrary* Library();
    SecretAnswer Unavailable() const;

    std::mutex mutex_;
    void* current_ = nullptr;  // the GCancellable of the call in progress
    const SecretLibrary* secret_ = nullptr;  // set with the first call's cancellable
    std::string unavailable_;  // why the library could not be opened
};

/// The Secret Service store, its blocking calls on a worker thread.
std::unique_ptr<SecretStore> CreateLibSecretStore(
    std::chrono::milliseconds timeout = ThreadedSecretStore::DefaultTimeout);

}  // namespace engine
