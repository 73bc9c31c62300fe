/*
 * Runs blocking key-store calls in order on one worker thread and reports through results that the
 * caller polls. Store, Read and Delete wrap their arguments in a call, which Enqueue queues with a
 * deadline; Run takes jobs from the front, calls the back end and finishes the result. Queue,
 * running result and stop flags sit in Shared under its mutex, and store and worker both own
 * Shared, so either may go first.
 */
#include "engine/services/ThreadedSecretStore.h"

#include <condition_variable>

namespace engine {

struct ThreadedSecretStore::Shared {
    struct Job {
        Call call;
        std::shared_ptr<SecretResult> result;
        std::chrono::steady_clock::time_point deadline;
    };

    std::unique_ptr<SecretBackend> backend;
    // Called from the worker and from threads that enqueue or poll, so a replacement must stand
    // concurrent calls.
    Clock clock;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::shared_ptr<SecretResult> running;
    bool stopping = false;
    bool exited = false;
};

ThreadedSecretStore::ThreadedSecretStore(std::unique_ptr<SecretBackend> backend,
                                         std::chrono::milliseconds timeout, Clock clock)
    : shared_(std::make_shared<Shared>()), timeout_(timeout), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] { return std::chrono::steady_clock::now(); };
    }
    shared_->backend = std::move(backend);
    shared_->clock = clock_;
    // Started last, because the worker may use the back end and the clock at once.
    worker_ = std::thread(Run, shared_);
}

ThreadedSecretStore::~ThreadedSecretStore() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    for (auto& job : shared_->jobs) {
        job.result->Finish(SecretStatus::Error, {}, "secret store closed");
    }
    shared_->jobs.clear();
    bool busy = shared_->running != nullptr;
    lock.unlock();
    if (busy) {
        // Done without the mutex; stopping is already set, so the worker can't begin another call
        // that this would hit.
        shared_->backend->CancelCurrent();
    }
    shared_->changed.notify_all();
    lock.lock();
    // A call stuck behind a prompt must not hang the exit: wait one time-out, then let the
    // worker finish on its own (it holds the shared state alive).
    bool exited = shared_->changed.wait_for(lock, timeout_, [this] { return shared_->exited; });
    lock.unlock();
    if (exited) {
        worker_.join();
    } else {
        worker_.detach();
    }
}

void ThreadedSecretStore::Run(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->changed.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
        if (shared->stopping) {
            break;
        }
        Shared::Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        // Time spent in the queue counts. With a 5000 ms time-out, calls queued at 0 and 1000
        // expire at 5000 and 6000; if the first blocks until 5000, the second has 1000 ms left.
        if (shared->clock() >= job.deadline) {
            // Its caller has been told "timed out"; doing it now would surprise them.
            job.result->Finish(SecretStatus::Error, {}, "timed out");
            continue;
        }
        shared->running = job.result;
        // The call may block, and Enqueue and the destructor need the mutex meanwhile.
        lock.unlock();
        SecretAnswer answer = job.call(*shared->backend);
        job.result->Finish(answer.status, std::move(answer.value), std::move(answer.error));
        lock.lock();
        shared->running.reset();
    }
    shared->exited = true;
    shared->changed.notify_all();
}

std::shared_ptr<SecretResult> ThreadedSecretStore::Enqueue(Call call) {
    auto result = std::make_shared<SecretResult>();
    auto deadline = clock_() + timeout_;
    // Weak, since the result stores this check: a strong reference to itself would be a cycle, and
    // one to Shared would let a kept result hold the back end alive.
    std::weak_ptr<Shared> weakShared = shared_;
    std::weak_ptr<SecretResult> weakResult = result;
    result->SetDeadlineCheck([clock = clock_, deadline, weakShared, weakResult] {
        if (clock() < deadline) {
            return false;
        }
        // Free the worker for the calls behind this one.
        if (auto shared = weakShared.lock()) {
            // Held across the cancel so that the worker can't move on to the next job in between
            // and have that one cancelled.
            std::lock_guard lock(shared->mutex);
            if (shared->running && shared->running == weakResult.lock()) {
                shared->backend->CancelCurrent();
            }
        }
        return true;
    });
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({std::move(call), result, deadline});
    }
    shared_->changed.notify_all();
    return result;
}

std::shared_ptr<SecretResult> ThreadedSecretStore::Store(std::string_view key,
                                                         std::string_view secret) {
    // Copied, because the views may be gone by the time the worker runs this.
    return Enqueue([key = std::string(key), secret = std::string(secret)](SecretBackend& backend) {
        return backend.Store(key, secret);
    });
}

std::shared_ptr<SecretResult> ThreadedSecretStore::Read(std::string_view key) {
    return Enqueue(
        [key = std::string(key)](SecretBackend& backend) { return backend.Read(key); });
}

std::shared_ptr<SecretResult> ThreadedSecretStore::Delete(std::string_view key) {
    return Enqueue(
        [key = std::string(key)](SecretBackend& backend) { return backend.Delete(key); });
}

}  // namespace engine
