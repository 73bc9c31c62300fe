#pragma once
// The last credentials typed on the form, by the keys "user" and "password", kept like every
// sign-in secret: in protected storage, read with a fallback to what an earlier build left in the
// plain preferences. The sign-in scenarios do not use it.
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "network/data/Credentials.h"
#include "options/StoredSecret.h"

namespace Orvane::Data {

class CredentialsLookup : public engine::AsyncOperation {
public:
    CredentialsLookup(std::shared_ptr<SecretLookup> user, std::shared_ptr<SecretLookup> password);
    bool IsDone() const override;
    /// Only once done; a field is absent when nothing is stored under its key.
    Network::Data::Credentials Value() const;

private:
    std::shared_ptr<SecretLookup> user_;
    std::shared_ptr<SecretLookup> password_;
};

class LocalStorage {
public:
    static constexpr const char* UserKey = "user";
    static constexpr const char* PasswordKey = "password";

    /// `watcher` reports a failed write; none: failures pass silently.
    static void SaveCredentials(const Network::Data::Credentials& credentials, engine::Behaviour* watcher = nullptr);
    static std::shared_ptr<CredentialsLookup> LoadCredentials();
    /// Stores the empty text under both keys; plain copies of an earlier build are removed.
    static void ResetCredentials(engine::Behaviour* watcher = nullptr);
};

}  // namespace Orvane::Data
