/*
 * Runs coroutine tasks and delayed calls against the world's clock. A started task runs at once to
 * its first suspension, which leaves a wait and a resume point on its TaskRoot; ResumeTasks
 * continues it when that wait is due. Stopped and ended tasks stay in the list until
 * ReleaseFinishedTasks, so indexes hold during a pass.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // fixed steps accumulate rounding; a wait is due within it
}

Scheduler::~Scheduler() { DestroyAll(); }

void Scheduler::DestroyAll() {
    for (auto& task : tasks_) task->DestroyFrames();
    tasks_.clear();
}

Coroutine Scheduler::StartTask(Behaviour& owner, Task task) {
    if (!task.Valid()) return {};
    if (!owner.gameObject.ActiveInHierarchy() || owner.destroyPending_) {
        Log::Warning("A task cannot start on the inactive object " + owner.gameObject.name);
        return {};
    }
    auto root = std::make_shared<TaskRoot>();
    root->top = task.Release();
    root->top.promise().root = root.get();
    root->resumePoint = root->top;
    root->owner = &owner;
    // Counted before the first run, since a task that ends without waiting is uncounted again
    // inside Resume.
    ++owner.taskCount_;
    tasks_.push_back(root);
    Resume(*root);
    return Coroutine(root);
}

void Scheduler::Resume(TaskRoot& root) {
    if (root.finished || root.cancelled || !root.resumePoint) return;
    // Cleared before resuming, because the coroutine writes its next wait and resume point while
    // it runs.
    root.wait = {};
    root.running = true;
    coro::coroutine_handle<> point = root.resumePoint;
    root.resumePoint = {};
    point.resume();
    root.running = false;
    if (root.finished || root.cancelled) {
        // StopTask has already lowered the count for a cancelled task, so only a natural end
        // lowers it here.
        if (root.owner && !root.cancelled) --root.owner->taskCount_;
        root.owner = nullptr;
        root.DestroyFrames();
    }
}

void Scheduler::StopTask(const Coroutine& coroutine) {
    TaskRoot* root = coroutine.Root().get();
    if (!root || root->finished || root->cancelled) return;
    root->cancelled = true;
    if (root->owner) --root->owner->taskCount_;
    root->owner = nullptr;
    // A task that stops itself is still on the stack; Resume destroys its frames once control is
    // back there.
    if (!root->running) root->DestroyFrames();
}

void Scheduler::StopTasksOf(Behaviour& owner) {
    if (owner.taskCount_ == 0) return;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == &owner) StopTask(Coroutine(tasks_[i]));
}

void Scheduler::Poll() {
    for (auto& poll : pollers_) poll();
}

void Scheduler::ResumeTasks(bool endOfFrame) {
    const size_t count = tasks_.size();  // tasks started during this pass wait for their own turn
    for (size_t i = 0; i < count; ++i) {
        // A copy, because the resumed task may start another and make the list reallocate.
        std::shared_ptr<TaskRoot> root = tasks_[i];
        if (root->finished || root->cancelled || root->running) continue;
        const TaskWait& w = root->wait;
        bool due = false;
        switch (w.kind) {
            case TaskWait::Kind::Frame: due = !endOfFrame && clock_.FrameCount() > w.frame; break;
            // A 0.5 second wait begun at 1.0 is due at 1.5, and already at 1.4999995.
            case TaskWait::Kind::Seconds: due = !endOfFrame && clock_.Time() + kTimeEpsilon >= w.until; break;
            case TaskWait::Kind::Until: due = !endOfFrame && w.predicate && w.predicate(); break;
            case TaskWait::Kind::EndOfFrame: due = endOfFrame; break;
            case TaskWait::Kind::None: break;
        }
        if (due) Resume(*root);
    }
}

void Scheduler::ReleaseFinishedTasks() {
    std::erase_if(tasks_, [](const std::shared_ptr<TaskRoot>& r) { return (r->finished || r->cancelled) && !r->running; });
}

void Scheduler::Invoke(Behaviour& owner, std::function<void()> fn, double delay) {
    delayedCalls_.push_back({Ref<Behaviour>(&owner), clock_.Time() + delay, std::move(fn)});
}

void Scheduler::CancelInvokes(const Behaviour& owner) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) { return c.owner.Get() == &owner || !c.owner; });
}

bool Scheduler::HasInvokes(const Behaviour& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& c) { return c.owner.Get() == &owner; });
}

void Scheduler::RunDelayedCalls() {
    // Due calls are moved out first, so a callback can queue more without disturbing this walk;
    // those wait for the next run.
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& c) {
        if (!c.owner) return true;
        if (clock_.Time() + kTimeEpsilon < c.due) return false;
        due.push_back(std::move(c));
        return true;
    });
    // An earlier call in the batch may have destroyed this owner, so it is checked again.
    for (DelayedCall& c : due)
        if (c.owner) c.fn();
}

}  // namespace engine
