/*
 * Checks how MessageBus picks and orders the handlers for an event, and how MessageBusController
 * joins a global and a local bus. Listeners append to a shared trace, so one comparison covers who
 * was called, in which order and how often. Handlers are looked up by the event type named at
 * compile time and identified by object and method. Several tests change the bus from within a
 * handler to fix what a running delivery still sees.
 */
#include "kernel/bus/MessageBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace kernel;

namespace {

struct EventA : IMessageBusEvent {
    int value = 0;
};
struct EventB : IMessageBusEvent {};

// Records calls in a shared trace; handlers are members so identity is (object, method).
struct Listener {
    std::string tag;
    std::vector<std::string>* trace;
    std::function<void()> onA;
    // The entry is written before the callback runs, so whatever the callback triggers appears
    // after it in the trace.
    void OnA(const EventA& e) {
        trace->push_back(tag + ":" + std::to_string(e.value));
        if (onA) onA();
    }
    void OnB(const EventB&) { trace->push_back(tag + ":B"); }
    void Throws(const EventA&) {
        trace->push_back(tag + ":throw");
        throw std::runtime_error("bad handler");
    }
};

class MessageBusTest : public ::testing::Test {
protected:
    // Returns by value, and the bus is later given the address of the caller's copy. Tests
    // therefore keep the listener in a local variable while it is subscribed.
    Listener L(const std::string& tag) { return Listener{tag, &trace, {}}; }
    std::vector<std::string> trace;
    MessageBus bus;
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(MessageBusTest, NotifyWithoutHandlersDoesNothing) {
    bus.Notify(EventA{});
    EXPECT_EQ(bus.Count(), 0u);
}

TEST_F(MessageBusTest, HandlersRunInSubscriptionOrderAndDuplicatesCountTwice) {
    auto a = L("a"), b = L("b");
    bus.Subscribe<EventA, &Listener::OnA>(&a);
    bus.Subscribe<EventA, &Listener::OnA>(&b);
    bus.Subscribe<EventA, &Listener::OnA>(&a);
    bus.Notify(EventA{{}, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    trace.clear();
    bus.UnSubscribe<EventA, &Listener::OnA>(&a);  // the last occurrence goes
    // Had the first occurrence been removed, the order would be b, a; the result a, b shows that
    // the later one went.
    bus.Notify(EventA{{}, 2});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(MessageBusTest, TypeKeyIsTheNamedTypeNotTheObject) {
    auto a = L("a");
    bus.Subscribe<EventA, &Listener::OnA>(&a);
    EventA event;
    // The template argument is the key, so an EventA sent as its base type does not reach the
    // EventA handler.
    bus.Notify<IMessageBusEvent>(event);
    EXPECT_TRUE(trace.empty());
}

TEST_F(MessageBusTest, ContainsAndCountFollowTheLastUnsubscribe) {
    auto a = L("a");
    bus.Subscribe<EventA, &Listener::OnA>(&a);
    bus.Subscribe<EventB, &Listener::OnB>(&a);
    EXPECT_EQ(bus.Count(), 2u);
    bus.UnSubscribe<EventA, &Listener::OnA>(&a);
    // With its last handler gone, the type no longer counts as present, while EventB is untouched.
    EXPECT_FALSE(bus.Contains<EventA>());
    EXPECT_TRUE(bus.Contains<EventB>());
    EXPECT_EQ(bus.Count(), 1u);
    bus.UnSubscribe<EventA, &Listener::OnA>(&a);  // absent: ignored
    bus.Clear();
    EXPECT_EQ(bus.Count(), 0u);
}

TEST_F(MessageBusTest, ThrowingHandlerIsRemovedLoggedAndOthersStillRun) {
    auto a = L("a"), b = L("b");
    bus.Subscribe<EventA, &Listener::Throws>(&a);
    bus.Subscribe<EventA, &Listener::OnA>(&b);
    EXPECT_NO_THROW(bus.Notify(EventA{{}, 1}));
    // The second event shows the removal: a:throw stands in the trace once, though EventA was sent
    // twice.
    bus.Notify(EventA{{}, 2});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:throw", "b:1", "b:2"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "threw and was removed: bad handler"), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "EventA"));
}

TEST_F(MessageBusTest, ChangesDuringDeliveryAffectOnlyLaterDeliveries) {
    auto a = L("a"), b = L("b"), c = L("c");
    // Both changes happen while the first event is being delivered to a and b. That delivery keeps
    // the list it started with, so b is called and c is not; the next one uses the changed list.
    a.onA = [&] {
        bus.UnSubscribe<EventA, &Listener::OnA>(&b);  // still called this time
        bus.Subscribe<EventA, &Listener::OnA>(&c);    // not called this time
    };
    bus.Subscribe<EventA, &Listener::OnA>(&a);
    bus.Subscribe<EventA, &Listener::OnA>(&b);
    bus.Notify(EventA{{}, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:1"}));
    trace.clear();
    // Without this, the second event would run the callback again and subscribe c once more.
    a.onA = nullptr;
    bus.Notify(EventA{{}, 2});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:2", "c:2"}));
}

TEST_F(MessageBusTest, NestedNotifyIsDeliveredCompletelyFirst) {
    auto a = L("a"), b = L("b");
    a.onA = [&] {
        a.onA = nullptr;
        bus.Notify(EventB{});
    };
    bus.Subscribe<EventA, &Listener::OnA>(&a);
    bus.Subscribe<EventA, &Listener::OnA>(&b);
    bus.Subscribe<EventB, &Listener::OnB>(&b);
    // The handler of a sends EventB before it returns, so b sees B first and its own EventA call
    // comes after. Deliveries nest like ordinary calls and are not queued.
    bus.Notify(EventA{{}, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:B", "b:1"}));
}

TEST(MessageBusControllerTest, GlobalHandlersRunBeforeLocalOnes) {
    MessageBusController controller;
    std::vector<std::string> trace;
    Listener g{"g", &trace, {}}, l{"l", &trace, {}};
    // Subscribed before the global handlers on purpose, to show that the order between the buses
    // does not depend on who came first.
    controller.Subscribe<EventA, &Listener::OnA>(&l);
    controller.SubscribeToGlobalBus<EventA, &Listener::OnA>(&g);
    controller.SubscribeToGlobalBus<EventA, &Listener::OnA>(&l);  // same handler on both buses
    controller.Notify(EventA{{}, 7});
    // The listener on both buses is called once for each: g and l from the global bus, then l from
    // the local one.
    EXPECT_EQ(trace, (std::vector<std::string>{"g:7", "l:7", "l:7"}));
    trace.clear();
    // Each bus has its own list, so l has to be removed from both before it falls silent; g stays.
    controller.UnSubscribeFromGlobalBus<EventA, &Listener::OnA>(&l);
    controller.UnSubscribe<EventA, &Listener::OnA>(&l);
    controller.Notify(EventA{{}, 8});
    EXPECT_EQ(trace, (std::vector<std::string>{"g:8"}));
}

TEST(MessageBusControllerTest, CallableHandlersAreIdentifiedByTheirObject) {
    MessageBusController controller;
    int calls = 0;
    auto f = [&](const EventB&) { ++calls; };
    auto handler = BusHandler::Callable<EventB>(&f);
    controller.Subscribe<EventB>(handler);
    controller.Notify(EventB{});
    // A second handler object built from the same address equals the first, so the caller need not
    // keep the original to unsubscribe. The callable itself must live as long as it is subscribed.
    controller.UnSubscribe<EventB>(BusHandler::Callable<EventB>(&f));
    controller.Notify(EventB{});
    EXPECT_EQ(calls, 1);
}
