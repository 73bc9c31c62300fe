/*
 * Keeps the two form fields as two separate secrets and joins their reads into one operation to
 * wait on.
 */
#include "options/LocalStorage.h"

#include "engine/services/Services.h"

namespace Orvane::Data {

CredentialsLookup::CredentialsLookup(std::shared_ptr<SecretLookup> user, std::shared_ptr<SecretLookup> password)
    : user_(std::move(user)), password_(std::move(password)) {}

// One finished read is not enough, since Value() takes both results.
bool CredentialsLookup::IsDone() const { return user_->IsDone() && password_->IsDone(); }

Network::Data::Credentials CredentialsLookup::Value() const { return {user_->Value(), password_->Value()}; }

void LocalStorage::SaveCredentials(const Network::Data::Credentials& credentials, engine::Behaviour* watcher) {
    // An absent field is written as an empty text, so an earlier user does not stay beside a new
    // password, or the other way round.
    StoredSecret::Write(UserKey, credentials.user.value_or(""), watcher);
    StoredSecret::Write(PasswordKey, credentials.password.value_or(""), watcher);
}

std::shared_ptr<CredentialsLookup> LocalStorage::LoadCredentials() {
    return std::make_shared<CredentialsLookup>(StoredSecret::Read(UserKey), StoredSecret::Read(PasswordKey));
}

void LocalStorage::ResetCredentials(engine::Behaviour* watcher) {
    for (const char* key : {UserKey, PasswordKey}) {
        StoredSecret::Write(key, "", watcher);
        engine::Preferences& plain = engine::Services::Prefs();
        if (plain.Has(key)) plain.Delete(key);
    }
    // One save after the loop covers the deletions of both keys.
    engine::Services::Prefs().Save();
}

}  // namespace Orvane::Data
