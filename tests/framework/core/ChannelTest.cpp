/*
 * Checks how an event channel registers, removes and calls its listeners, and what it does when
 * the core object it lives on is gone. The fixture loads a scene with a core and steps once, so a
 * channel has its home before a test uses it. Listeners append to one shared list, and the order
 * and number of its entries are what the tests compare. The last test destroys the core and reads
 * the log instead, because calls are then dropped with a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IntegrativeContainerEvent.h"
#include "core/Tamble.h"
#include "core/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"

using namespace Orvane;
using engine::GameObject;

namespace {

struct Ping {
    enum class Type { Ping = 0 };
    struct Response {
        int value = 0;
    };
};

// A channel whose missing-core warning goes straight to the platform log.
class PingEvent : public Network::Events::EventChannel<PingEvent, Ping::Type, Ping::Response,
                                                       Network::Events::WarningSink::PlatformLog> {};

// Shared by all tests of the fixture, which clears it before each one.
std::vector<std::string> heard;

struct Subscriber {
    std::string name;
    bool removeSelf = false;
    void OnPing(const Ping::Response& response) {
        heard.push_back(name + ":" + std::to_string(response.value));
        // Runs in the middle of a delivery, after the call has been recorded, so it tests removal
        // while the channel is calling its listeners.
        if (removeSelf) PingEvent::RemoveEventListener(Ping::Type::Ping, PingEvent::ListenerType::Of(this, &Subscriber::OnPing));
    }
};

// Takes a reference because the object's address is part of a listener's identity; a copy would
// never equal the registered one.
PingEvent::ListenerType ListenerOf(Subscriber& s) { return PingEvent::ListenerType::Of(&s, &Subscriber::OnPing); }

// Shares its name with the struct above. Ping::Type still finds the struct, since a name before ::
// is looked up among types and namespaces only, while Ping(1) calls this function.
void Ping(int value) { PingEvent::InvokeEvent(Ping::Type::Ping, Ping::Response{value}); }

class Channel : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        engine::Log::SetConsoleEnabled(false);
        host.world.Loader().AddSceneToBuild("0 Opening", [](engine::Scene&) {
            GameObject::Create("Tamble").AddComponent<Core::Tamble>();  // no configuration: no jingle, no load
        });
        host.world.Loader().LoadScene(0);
        host.Step();
    }
    engine::TestHost host;
};

TEST_F(Channel, AListenerIsRemovedByAnEqualOneAndTheSameOneTwiceIsCalledTwice) {
    Subscriber a{"a"};
    PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(a));
    PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(a));
    Ping(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:1"}));
    PingEvent::RemoveEventListener(Ping::Type::Ping, PingEvent::ListenerType::Of(&a, &Subscriber::OnPing));
    Ping(2);
    // The size stays at 2, so the single removal took out both registrations.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Channel, TwoObjectsWithTheSameHandlerAreSeparateListeners) {
    Subscriber a{"a"}, b{"b"};
    PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(a));
    PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(b));
    Ping(1);
    PingEvent::RemoveEventListener(Ping::Type::Ping, ListenerOf(a));
    Ping(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST_F(Channel, DeliveryGoesToTheListenersPresentWhenItBegins) {
    Subscriber once{"once", true}, late{"late"};
    struct Adder {
        Subscriber* late;
        void OnPing(const Ping::Response&) { PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(*late)); }
    } adder{&late};
    // During Ping(1) the first listener removes itself and the second adds late. The adder is
    // still called although the list shrank before its turn, and late has to wait for Ping(2).
    PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(once));
    PingEvent::AddEventListener(Ping::Type::Ping, PingEvent::ListenerType::Of(&adder, &Adder::OnPing));
    Ping(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"once:1"}));  // late joined during delivery
    Ping(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"once:1", "late:2"}));
}

TEST_F(Channel, LivesOnTheCoreObjectOnceUsedAndComesBackAfterTheCoreIsGone) {
    EXPECT_FALSE(PingEvent::Exists());
    Ping(1);  // nobody listens: dropped
    ASSERT_TRUE(PingEvent::Exists());
    EXPECT_NE(Core::Tamble::Instance()->gameObject.GetComponent<PingEvent>(), nullptr);

    GameObject::Destroy(&Core::Tamble::Instance()->gameObject);
    // Destruction takes effect during the step, so the channel is looked for only after it.
    host.Step();
    EXPECT_FALSE(PingEvent::Exists());
    engine::LogCapture capture;
    Subscriber a{"a"};
    PingEvent::AddEventListener(Ping::Type::Ping, ListenerOf(a));
    Ping(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(capture.Contains("Tamble prefab is missing!"));

    // A traced channel warns only when verbose.
    capture.Clear();
    // The capture was cleared just before, so the warning from Ping can't be mistaken for one from
    // this channel.
    Events::IntegrativeContainerEvent::InvokeEvent(Events::IntegrativeContainerEvent::Type::ContestFormClosed, {});
    EXPECT_FALSE(capture.AnyContains("Tamble prefab is missing!"));
    Tools::Trace::Verbose = true;
    Events::IntegrativeContainerEvent::InvokeEvent(Events::IntegrativeContainerEvent::Type::ContestFormClosed, {});
    // Verbose is static and would carry over into later tests if left on.
    Tools::Trace::Verbose = false;
    EXPECT_TRUE(capture.Contains("⁞⁞⁞ Tamble prefab is missing!"));
}

}  // namespace
