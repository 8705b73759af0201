/*
 * Exercises BusConnection, the object whose lifetime holds a subscription on a MessageBus.
 * Subscribers connect in their constructor, handlers write to a shared trace, and the order of the
 * trace shows who was called. The central cases change subscriptions while a delivery is running,
 * where disconnecting and destroying have different effects. The rest cover ownership by
 * assignment and move, a handler that throws, and connections that outlive their bus or
 * controller.
 */
#include "kernel/bus/BusConnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/core/Log.h"

using namespace kernel;

namespace {

// The base class is part of the aggregate, so Ping{{}, 1} needs the empty braces for it before the
// value.
struct Ping : IMessageBusEvent {
    int value = 0;
};

// A subscriber that owns its connection, as the framework's subscribers do.
struct Subscriber {
    Subscriber(IMessageBus& bus, std::string name, std::vector<std::string>& calls) : tag(std::move(name)), trace(&calls) {
        // The bus is given this object's address, so a Subscriber must stay where it was built
        // while connected.
        connection = bus.Connect<Ping, &Subscriber::OnPing>(this);
    }
    void OnPing(const Ping& e) {
        trace->push_back(tag + ":" + std::to_string(e.value));
        // Runs after the trace entry, so a reaction that removes other subscribers cannot hide
        // this call.
        if (onPing) onPing();
    }
    std::string tag;
    std::vector<std::string>* trace;
    std::function<void()> onPing;
    // Declared last and so destroyed first: the subscription ends while the members used by the
    // handler still exist.
    BusConnection connection;
};

class BusConnectionTest : public ::testing::Test {
protected:
    std::vector<std::string> trace;
    MessageBus bus;
};

}  // namespace

TEST_F(BusConnectionTest, DestroyingTheConnectionUnsubscribes) {
    {
        Subscriber s(bus, "s", trace);
        EXPECT_TRUE(s.connection.Connected());
        bus.Notify(Ping{{}, 1});
    }
    EXPECT_FALSE(bus.Contains<Ping>());
    bus.Notify(Ping{{}, 2});
    EXPECT_EQ(trace, (std::vector<std::string>{"s:1"}));
}

TEST_F(BusConnectionTest, SubscriberDestroyedDuringADeliveryIsNotCalled) {
    auto first = std::make_unique<Subscriber>(bus, "first", trace);
    auto doomed = std::make_unique<Subscriber>(bus, "doomed", trace);
    Subscriber last(bus, "last", trace);
    first->onPing = [&] { doomed.reset(); };  // the snapshot still lists it
    bus.Notify(Ping{{}, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"first:1", "last:1"}));
}

// A disconnected subscriber that is still alive gets the delivery already under way, hence b:1,
// but not the next one.
TEST_F(BusConnectionTest, DisconnectDuringADeliveryKeepsTheSnapshotRule) {
    Subscriber a(bus, "a", trace), b(bus, "b", trace);
    a.onPing = [&] { b.connection.Disconnect(); };
    bus.Notify(Ping{{}, 1});
    EXPECT_FALSE(b.connection.Connected());
    bus.Notify(Ping{{}, 2});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
}

TEST_F(BusConnectionTest, DisconnectThenDestroyDuringADeliveryIsNotCalled) {
    Subscriber a(bus, "a", trace);
    auto b = std::make_unique<Subscriber>(bus, "b", trace);
    a.onPing = [&] {
        // On its own this would still let the running delivery reach b. The destruction that
        // follows must cancel that pending call, so a connection still matters after Disconnect.
        b->connection.Disconnect();  // as an OnDestroy does before its object goes
        b.reset();
    };
    bus.Notify(Ping{{}, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1"}));
}

TEST_F(BusConnectionTest, ConnectionsAreSeparateFromPlainSubscriptionsOfTheSameHandler) {
    Subscriber s(bus, "s", trace);
    bus.Subscribe<Ping, &Subscriber::OnPing>(&s);
    // Both subscriptions name the same object and method. One s:1 shows that Release took away
    // just its own: removing both would leave the trace empty, removing none would give two
    // entries.
    s.connection.Release();
    bus.Notify(Ping{{}, 1});  // the plain subscription stays
    EXPECT_EQ(trace, (std::vector<std::string>{"s:1"}));
}

TEST_F(BusConnectionTest, AssigningANewConnectionReleasesTheOldOne) {
    Subscriber s(bus, "s", trace);
    // The new connection is made before the old one is released, so for a moment the handler is
    // subscribed twice; after the assignment a single entry remains.
    s.connection = bus.Connect<Ping, &Subscriber::OnPing>(&s);
    bus.Notify(Ping{{}, 1});
    EXPECT_EQ(trace, (std::vector<std::string>{"s:1"}));
    // Moving hands over the subscription and leaves the source unconnected.
    BusConnection moved = std::move(s.connection);
    EXPECT_FALSE(s.connection.Connected());
    EXPECT_TRUE(moved.Connected());
}

TEST_F(BusConnectionTest, AThrowingConnectedHandlerIsRemovedAndItsConnectionReadsSo) {
    platform::CapturingLogSink log;
    struct Thrower {
        void OnPing(const Ping&) { throw std::runtime_error("no"); }
    } thrower;
    BusConnection connection = bus.Connect<Ping, &Thrower::OnPing>(&thrower);
    // The exception stays inside Notify, and the handler's removal must show both in the bus and
    // in the connection.
    bus.Notify(Ping{});
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(bus.Contains<Ping>());
}

TEST(BusConnectionLifetimeTest, ConnectionsOutlivingTheirBusAreHarmless) {
    std::vector<std::string> trace;
    auto bus = std::make_unique<MessageBus>();
    Subscriber a(*bus, "a", trace), b(*bus, "b", trace);
    bus->Clear();
    EXPECT_FALSE(a.connection.Connected());
    // Replaces a connection whose entry the bus has already dropped through Clear, so the release
    // finds nothing left to remove.
    b.connection = BusConnection();
    a.connection = bus->Connect<Ping, &Subscriber::OnPing>(&a);
    bus.reset();
    EXPECT_FALSE(a.connection.Connected());
}  // the connections go after the bus

TEST(BusConnectionControllerTest, GlobalConnectionsRunFirstAndDisposeDropsEveryConnection) {
    MessageBusController controller;
    std::vector<std::string> trace;
    Subscriber local(controller, "local", trace);
    struct Global {
        std::vector<std::string>* trace;
        void OnPing(const Ping& e) { trace->push_back("global:" + std::to_string(e.value)); }
    } global{&trace};
    BusConnection globalConnection = controller.ConnectToGlobalBus<Ping, &Global::OnPing>(&global);
    // The local subscriber connected first, yet the global one is called first: the bus decides
    // before the order of connecting does.
    controller.Notify(Ping{{}, 3});
    EXPECT_EQ(trace, (std::vector<std::string>{"global:3", "local:3"}));
    controller.Dispose();
    EXPECT_FALSE(globalConnection.Connected());
    EXPECT_FALSE(local.connection.Connected());
    // Connecting after Dispose yields an unconnected object. The extra parentheses keep the comma
    // in the template arguments from splitting the macro argument.
    EXPECT_FALSE((controller.Connect<Ping, &Subscriber::OnPing>(&local).Connected()));
}
