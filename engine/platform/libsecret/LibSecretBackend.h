#pragma once
// The desktop's key store over the Secret Service: one item per key under this app's schema
// "org.pixeldetective.Credentials", told apart by the attribute "key".
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/services/ThreadedSecretStore.h"

namespace engine {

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

    std::mutex mutex_;
    void* current_ = nullptr;  // the GCancellable of the call in progress
};

/// The Secret Service store, its blocking calls on a worker thread.
std::unique_ptr<SecretStore> CreateLibSecretStore(
    std::chrono::milliseconds timeout = ThreadedSecretStore::DefaultTimeout);

}  // namespace engine
