#pragma once
// A world's tasks and delayed calls, on its clock. A task belongs to its behaviour: stopped with
// it, never resumed once stopped. Pollers run once a frame before tasks resume.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

class Behaviour;
class Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Coroutine StartTask(Behaviour& owner, Task task);
    void StopTask(const Coroutine& coroutine);
    void StopTasksOf(Behaviour& owner);
    void Invoke(Behaviour& owner, std::function<void()> fn, double delay);
    void CancelInvokes(const Behaviour& owner);
    bool HasInvokes(const Behaviour& owner) const;
    /// Called once a frame before tasks resume (HTTP transfers, background loads).
    void AddPoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }

    // Frame steps.
    void Poll();
    /// Tasks due now: waits for frames, seconds and predicates, or (at the end) for the frame's end.
    void ResumeTasks(bool endOfFrame);
    void RunDelayedCalls();
    void ReleaseFinishedTasks();
    /// Destroys every task's frames without resuming them.
    void DestroyAll();

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        double due;
        std::function<void()> fn;
    };
    void Resume(TaskRoot& root);

    const Clock& clock_;
    std::vector<std::shared_ptr<TaskRoot>> tasks_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<std::function<void()>> pollers_;
};

}  // namespace engine
