/*
 * Carries the outcome of a secret call from whoever finishes it to whoever polls it. A result
 * leaves the pending state once, through Finish and under its mutex, by a worker's answer or a
 * passed deadline, whichever comes first. IsDone runs the deadline check before it looks at the
 * status, while Status, Value and Error only read.
 */
#include "engine/services/SecretStore.h"

namespace engine {

std::shared_ptr<SecretResult> SecretResult::Finished(SecretStatus status, std::string value,
                                                     std::string error) {
    auto result = std::make_shared<SecretResult>();
    result->Finish(status, std::move(value), std::move(error));
    return result;
}

void SecretResult::ExpireIfDue() const {
    std::function<bool()> expired;
    {
        std::lock_guard lock(mutex_);
        if (status_ != SecretStatus::Pending || !expired_) {
            return;
        }
        // Copied out so that it runs without mutex_ held: ThreadedSecretStore's check takes the
        // store's mutex, and that store calls Finish while holding the same mutex, so nesting them
        // the other way round could deadlock.
        expired = expired_;
    }
    if (expired()) {
        // Finish tests for Pending again, so an answer that arrived since the lock was released is
        // kept.
        const_cast<SecretResult*>(this)->Finish(SecretStatus::Error, {}, "timed out");
    }
}

bool SecretResult::IsDone() const {
    ExpireIfDue();
    return Status() != SecretStatus::Pending;
}

SecretStatus SecretResult::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string SecretResult::Value() const {
    std::lock_guard lock(mutex_);
    return value_;
}

std::string SecretResult::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void SecretResult::Finish(SecretStatus status, std::string value, std::string error) {
    {
        std::lock_guard lock(mutex_);
        if (status_ != SecretStatus::Pending) {
            return;
        }
        status_ = status;
        value_ = std::move(value);
        error_ = std::move(error);
        expired_ = nullptr;
    }
    finished_.notify_all();
}

bool SecretResult::BlockUntilDone(std::chrono::milliseconds limit) const {
    {
        std::unique_lock lock(mutex_);
        finished_.wait_for(lock, limit, [this] { return status_ != SecretStatus::Pending; });
    }
    // The wait watches only the status; the deadline is looked at here, after the lock is
    // released, because IsDone takes it again.
    return IsDone();
}

void SecretResult::SetDeadlineCheck(std::function<bool()> expired) {
    std::lock_guard lock(mutex_);
    expired_ = std::move(expired);
}

std::shared_ptr<SecretResult> NoSecretStore::Store(std::string_view, std::string_view) {
    return SecretResult::Finished(SecretStatus::Error, {}, std::string(Message));
}

std::shared_ptr<SecretResult> NoSecretStore::Read(std::string_view) {
    return SecretResult::Finished(SecretStatus::Error, {}, std::string(Message));
}

std::shared_ptr<SecretResult> NoSecretStore::Delete(std::string_view) {
    return SecretResult::Finished(SecretStatus::Error, {}, std::string(Message));
}

}  // namespace engine
