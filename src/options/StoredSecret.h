#pragma once
// One sign-in secret by key. It lives in the platform's protected storage; an earlier build may
// have left it in the plain preferences, so reading falls back there, while writing goes to the
// protected storage only and deleting clears both. Every call returns at once.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/services/SecretStore.h"

namespace engine {
class Behaviour;
}

namespace Orvane::Data {

/// A read in progress; done when the protected storage has answered (or given up).
class SecretLookup : public engine::AsyncOperation {
public:
    SecretLookup(std::string key, std::shared_ptr<engine::SecretResult> secure);
    bool IsDone() const override;
    /// The secret: the protected copy, else a plain copy left by an earlier build; nothing when
    /// neither exists. Only once done.
    std::optional<std::string> Value() const;

private:
    std::string key_;
    std::shared_ptr<engine::SecretResult> secure_;
};

class StoredSecret {
public:
    static std::shared_ptr<SecretLookup> Read(const std::string& key);
    /// Keeps the secret in protected storage; a failure is logged (by key, never the secret) once
    /// `watcher` sees it. Without protected storage it is not kept at all.
    static std::shared_ptr<engine::SecretResult> Write(const std::string& key, const std::string& secret,
                                                       engine::Behaviour* watcher);
    /// Removes the key from the protected storage and from the plain preferences.
    static void Delete(const std::string& key, engine::Behaviour* watcher);
};

}  // namespace Orvane::Data
