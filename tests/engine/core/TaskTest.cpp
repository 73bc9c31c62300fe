/*
 * Runs coroutines and delayed calls on one component and checks in which frame they go on. The
 * fixture's headless host moves the clock 0.1 s a step, so waits can be worked out as whole
 * frames. Tests start work on the shared runner, step the host and read logs or counters that the
 * coroutines fill through captured references. Probes inside the coroutine frames show when a
 * suspended task is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/TestHost.h"

using namespace engine;

namespace {

struct Probe {
    explicit Probe(int& counter) : counter_(counter) {}
    ~Probe() { ++counter_; }
    // Refers to a local of the test, which must outlive the coroutine frame that holds the probe.
    int& counter_;
};

class Runner : public Behaviour {};

class Tasks : public ::testing::Test {
protected:
    TestHost host{{1920, 1080}, 0.1};
    // Declared after host, because Create puts the object into the current world and the host
    // brings that world.
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
};

TEST_F(Tasks, WaitsResumeOnTheRightFrameOfTheFixedClock) {
    std::vector<std::pair<std::string, long long>> log;
    // The coroutine reaches its captures through the closure object, so the lambda has to be a
    // named local that outlives the task. Called on a temporary, it would resume with a dangling
    // closure.
    auto routine = [&]() -> Task {
        log.push_back({"start", Time::frameCount()});
        co_await NextFrame{};
        log.push_back({"next", Time::frameCount()});
        co_await WaitForSeconds{0.35};
        log.push_back({"seconds", Time::frameCount()});
        // Resumes within the same frame, so "end" is logged with frame 5 as well.
        co_await EndOfFrame{};
        log.push_back({"end", Time::frameCount()});
    };
    runner.StartCoroutine(routine());
    EXPECT_EQ(log.size(), 1u);  // runs at once until its first wait
    host.Step(6);
    // Frame 1 resumes the frame wait; 0.35 s after t = 0.1 is reached at t = 0.5, frame 5.
    EXPECT_EQ(log, (std::vector<std::pair<std::string, long long>>{{"start", 0}, {"next", 1}, {"seconds", 5}, {"end", 5}}));
}

TEST_F(Tasks, ChildTasksAndOperationsAreAwaited) {
    struct Flag : AsyncOperation {
        bool done = false;
        bool IsDone() const override { return done; }
    };
    auto flag = std::make_shared<Flag>();
    std::vector<std::string> log;
    auto child = [&]() -> Task {
        co_await WaitForSeconds{0.2};
        log.push_back("child done");
    };
    auto parent = [&]() -> Task {
        co_await child();
        log.push_back("after child");
        co_await flag;
        log.push_back("after flag");
    };
    Coroutine running = runner.StartCoroutine(parent());
    // Three steps reach 0.3 s, past the child's 0.2 s. The parent then goes on by itself and stops
    // at the flag, which is still unset.
    host.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child done", "after child"}));
    flag->done = true;
    host.Step();
    EXPECT_EQ(log.back(), "after flag");
    EXPECT_TRUE(running.IsFinished());
}

TEST_F(Tasks, DeactivatingOrDestroyingTheOwnerDestroysTheTaskAndRunsLocalDestructors) {
    int destroyed = 0;
    int resumed = 0;
    auto routine = [&]() -> Task {
        Probe probe(destroyed);
        auto inner = [&]() -> Task {
            Probe innerProbe(destroyed);
            co_await WaitForSeconds{10};
            ++resumed;
        };
        co_await inner();
        ++resumed;
    };
    runner.StartCoroutine(routine());
    host.Step();
    runner.gameObject.SetActive(false);
    EXPECT_EQ(destroyed, 2);  // both frames, the awaited child's too

    runner.gameObject.SetActive(true);
    runner.StartCoroutine(routine());
    GameObject::Destroy(&runner.gameObject);
    host.Step();
    EXPECT_EQ(destroyed, 4);
    // Goes well past the 10 s wait, so a timer that still knew one of the four destroyed frames
    // would show up in resumed.
    host.Advance(20);
    EXPECT_EQ(resumed, 0);
}

TEST_F(Tasks, ATaskThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int destroyed = 0;
    bool ranOn = false;
    auto routine = [&]() -> Task {
        Probe probe(destroyed);
        co_await NextFrame{};
        runner.gameObject.SetActive(false);
        ranOn = true;  // still on the stack: it goes at its next suspension
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after deactivation";
    };
    runner.StartCoroutine(routine());
    host.Step(3);
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Tasks, DelayedCallsRunWhenDueAndCanBeCancelled) {
    int a = 0, b = 0;
    runner.Invoke([&] { ++a; }, 0.3f);
    // Two steps reach 0.2 s, short of the 0.3 s delay; the third makes the call due.
    host.Step(2);
    EXPECT_EQ(a, 0);
    host.Step(1);
    EXPECT_EQ(a, 1);
    runner.Invoke([&] { ++b; }, 0.1f);
    EXPECT_TRUE(runner.IsInvoking());
    runner.CancelInvoke();
    host.Step(3);
    EXPECT_EQ(b, 0);
}

TEST_F(Tasks, TimeScaleSlowsScaledWaitsOnly) {
    host.world.Clock().SetTimeScale(0.5);
    host.Step();
    // Half of the 0.1 s step; the unscaled delta keeps the full step.
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.05);
}

}  // namespace
