/*
 * Reads, keeps and removes a secret by key without blocking the caller. Read() wraps the pending
 * protected-storage result in a SecretLookup, which picks between the protected and the plain copy
 * when asked for its value. Write() and Delete() pass their results to a coroutine on the watcher,
 * which logs failures.
 */
#include "options/StoredSecret.h"

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"

namespace Orvane::Data {

namespace {

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings could dangle.
engine::Task ReportFailure(std::string key, std::string action, std::shared_ptr<engine::SecretResult> result) {
    co_await result;
    const engine::SecretStatus status = result->Status();
    if (status == engine::SecretStatus::Error) {
        engine::Log::Warning(key + " could not be " + action + " in protected storage: " + result->Error());
    }
}

void Watch(engine::Behaviour* watcher, const std::string& key, const std::string& action,
           std::shared_ptr<engine::SecretResult> result) {
    // Without a watcher the operation still runs, but its failure is not logged.
    if (watcher) watcher->StartCoroutine(ReportFailure(key, action, std::move(result)));
}

}  // namespace

SecretLookup::SecretLookup(std::string key, std::shared_ptr<engine::SecretResult> secure)
    : key_(std::move(key)), secure_(std::move(secure)) {}

bool SecretLookup::IsDone() const { return secure_->IsDone(); }

std::optional<std::string> SecretLookup::Value() const {
    if (secure_->IsOk()) return secure_->Value();
    // Any result that is not Ok lands here, a pending one included, so asking before IsDone() can
    // return the old plain copy.
    return engine::Services::Prefs().Get(key_);
}

std::shared_ptr<SecretLookup> StoredSecret::Read(const std::string& key) {
    return std::make_shared<SecretLookup>(key, engine::Services::Secrets().Read(key));
}

std::shared_ptr<engine::SecretResult> StoredSecret::Write(const std::string& key, const std::string& secret,
                                                          engine::Behaviour* watcher) {
    auto result = engine::Services::Secrets().Store(key, secret);
    Watch(watcher, key, "kept", result);
    return result;
}

void StoredSecret::Delete(const std::string& key, engine::Behaviour* watcher) {
    Watch(watcher, key, "removed", engine::Services::Secrets().Delete(key));
    engine::Preferences& plain = engine::Services::Prefs();
    // The preferences are written out only if they held the key.
    if (plain.Has(key)) {
        plain.Delete(key);
        plain.Save();
    }
}

}  // namespace Orvane::Data
