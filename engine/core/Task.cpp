/*
 * Turns each co_await in a task into a wait that the scheduler can test, and passes control
 * between parent and child coroutines. A parent and its awaited children share one TaskRoot, whose
 * resume point is the innermost suspended coroutine. Timed and frame waits read the current
 * world's clock at the moment of the co_await.
 */
#include "engine/core/Task.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Task& Task::operator=(Task&& other) noexcept {
    // Without this check a self-move would destroy the frame and then keep the dangling handle.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A finished child continues its parent directly; a finished top coroutine marks the root and
    // returns control to Scheduler::Resume.
    if (p.continuation) return p.continuation;
    if (p.root) p.root->finished = true;
    return coro::noop_coroutine();
}

void Task::WaitAwaiter::await_suspend(Handle h) noexcept {
    TaskRoot* root = h.promise().root;
    if (!root) return;
    root->wait = std::move(wait);
    root->resumePoint = h;
}

coro::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // The child needs the root before it starts, or its own waits would have nowhere to be
    // recorded.
    child.handle_.promise().root = parent.promise().root;
    child.handle_.promise().continuation = parent;
    return child.handle_;
}

// The exception stops here: the task then counts as finished, and an awaiting parent carries on as
// after a normal end.
void Task::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A task ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A task ended with an unknown exception");
    }
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitForSeconds w) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Seconds;
    wait.until = World::Current().Clock().Time() + w.seconds;
    return {std::move(wait)};
}

Task::WaitAwaiter Task::promise_type::await_transform(NextFrame) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Frame;
    wait.frame = World::Current().Clock().FrameCount();
    return {std::move(wait)};
}

Task::WaitAwaiter Task::promise_type::await_transform(EndOfFrame) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::EndOfFrame;
    return {std::move(wait)};
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitUntil w) {
    TaskWait wait;
    // A predicate that already holds lets the coroutine go on without suspending.
    const bool ready = w.predicate();
    wait.kind = TaskWait::Kind::Until;
    wait.predicate = std::move(w.predicate);
    return {std::move(wait), ready};
}

Task::WaitAwaiter Task::promise_type::await_transform(const AsyncOperation& op) {
    // Only the address is kept, so the operation must outlive the wait; the shared_ptr form keeps
    // it alive itself.
    const AsyncOperation* target = &op;
    return await_transform(WaitUntil{[target] { return target->IsDone(); }});
}

Task::WaitAwaiter Task::promise_type::UntilDone(std::shared_ptr<AsyncOperation> op) {
    return await_transform(WaitUntil{[op = std::move(op)] { return op->IsDone(); }});
}

Task::ChildAwaiter Task::promise_type::await_transform(Task&& child) { return {std::move(child)}; }

Task::WaitAwaiter Task::promise_type::await_transform(const Coroutine& running) {
    std::shared_ptr<TaskRoot> root = running.Root();
    return await_transform(WaitUntil{[root] { return !root || root->finished || root->cancelled; }});
}

bool Coroutine::IsFinished() const { return !root_ || root_->finished || root_->cancelled; }

void TaskRoot::DestroyFrames() {
    // Clearing the handle makes a repeated call harmless, as the destructor calls this again.
    if (top) {
        top.destroy();  // a parent's frame owns its awaited child's frame through the awaiter
        top = {};
    }
    resumePoint = {};
}

TaskRoot::~TaskRoot() { DestroyFrames(); }

}  // namespace engine
