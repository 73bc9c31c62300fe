#pragma once
// Resumable tasks as C++20 coroutines. A task is started on a behaviour (StartCoroutine) and can
// co_await: WaitForSeconds (scaled game time), NextFrame, EndOfFrame, WaitUntil(predicate), an
// AsyncOperation (by reference or shared_ptr), another Task (run as a child), or a running
// Coroutine (wait for it to finish). Destroying a task runs its locals' destructors.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Behaviour;
struct TaskRoot;

struct WaitForSeconds {
    double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

/// What a suspended task waits for; the world's scheduler reads it.
struct TaskWait {
    enum class Kind { None, Frame, Seconds, EndOfFrame, Until } kind = Kind::None;
    long long frame = 0;      // Frame: resume on a later frame than this one
    double until = 0;         // Seconds: resume when game time reaches it
    std::function<bool()> predicate;
};

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        TaskWait wait;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter;

    struct promise_type {
        TaskRoot* root = nullptr;
        coro::coroutine_handle<> continuation;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(const AsyncOperation& op);
        template <typename Op, typename = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
        WaitAwaiter await_transform(const std::shared_ptr<Op>& op) {
            std::shared_ptr<AsyncOperation> keep = op;
            return UntilDone(std::move(keep));
        }
        ChildAwaiter await_transform(Task&& child);
        WaitAwaiter await_transform(const class Coroutine& running);

    private:
        WaitAwaiter UntilDone(std::shared_ptr<AsyncOperation> op);
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    /// Hands the coroutine frame over (to the scheduler, or to a parent awaiting it).
    Handle Release() { return std::exchange(handle_, {}); }
    friend struct ChildAwaiter;
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

// Owns the child's frame, so destroying the parent's frame destroys the child's too.
struct Task::ChildAwaiter {
    Task child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

/// A running task started on a behaviour; reads as finished once it ends or is stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<TaskRoot> root) : root_(std::move(root)) {}
    bool IsFinished() const;
    const std::shared_ptr<TaskRoot>& Root() const { return root_; }

private:
    std::shared_ptr<TaskRoot> root_;
};

/// Scheduler state of one started task.
struct TaskRoot {
    Task::Handle top;                      // the coroutine started by StartCoroutine
    coro::coroutine_handle<> resumePoint;  // innermost suspended coroutine
    TaskWait wait;
    Behaviour* owner = nullptr;
    bool running = false;
    bool finished = false;
    bool cancelled = false;

    ~TaskRoot();
    /// Destroys the coroutine frames (their locals' destructors run), unless they are on the stack.
    void DestroyFrames();
};

}  // namespace engine
