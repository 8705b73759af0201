/*
 * Drives the generic warehouse through a small node type whose links resolve only in the right
 * order, which makes the number of passes visible. Registering puts an entity in an ordered map
 * and in a queue of unresolved ones. The resolve calls differ in scope: one pass over the queue,
 * up to two passes, a walk of the whole map plus a pass, or a single entity plus a pass. What
 * fails stays queued for a later call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpectMisuse.h"
#include "data/DataWarehouse.h"

using corebase::DataWarehouse;
using platform::LogLevel;

namespace {

// Resolves once the node it needs is registered and itself resolved.
struct Node {
    std::string id;
    std::string needs;
    bool resolved = false;
    // Counts the resolve calls made on this node, from which the tests read the number of passes.
    int attempts = 0;
};

class NodeWarehouse : public DataWarehouse<Node> {
public:
    NodeWarehouse() : DataWarehouse("NodeWarehouse") {}

protected:
    // A needed node that is registered but not yet resolved still counts as a failure, so the
    // outcome depends on the order of the queue.
    bool DoResolveReferences(const Entity& node) override {
        ++node->attempts;
        auto needed = node->needs.empty() ? nullptr : Find(std::string_view(node->needs));
        node->resolved = node->needs.empty() || (needed && needed->resolved);
        return node->resolved;
    }
};

class DataWarehouseTest : public ::testing::Test {
protected:
    std::shared_ptr<Node> Add(const std::string& id, const std::string& needs = {}) {
        auto n = std::make_shared<Node>(Node{id, needs});
        warehouse.Register(id, n);
        return n;
    }
    std::vector<std::string> Walked() {
        std::vector<std::string> ids;
        for (const auto& n : warehouse) ids.push_back(n->id);
        return ids;
    }
    // Reads the queue by iterating, which leaves its entries in place.
    std::vector<std::string> Pending() {
        std::vector<std::string> ids;
        for (const auto& n : warehouse.FailedElements) ids.push_back(n->id);
        return ids;
    }
    NodeWarehouse warehouse;
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(DataWarehouseTest, RegisteringKeepsTheFirstEntityOfAnIdAndQueuesOnlyIt) {
    auto first = Add("a");
    // The node's own id differs from the id it is registered under, so it would show up in the
    // queue if it were wrongly added.
    auto second = std::make_shared<Node>(Node{"a-again", ""});
    warehouse.Register("a", second);
    EXPECT_EQ(warehouse.Find("a"), first);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "#Warehouse# Model element with id a is already in warehouse NodeWarehouse"));
    EXPECT_THROW(warehouse.Register("b", nullptr), std::invalid_argument);
}

TEST_F(DataWarehouseTest, FindGivesNoneForAMissingOrUnknownIdWithoutAnError) {
    Add("a");
    EXPECT_EQ(warehouse.Find(std::nullopt), nullptr);
    EXPECT_EQ(warehouse.Find("zz"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DataWarehouseTest, UnregisterTakesTheEntityOutOfTheMapAndTheQueue) {
    Add("a");
    Add("b");
    Add("c");
    warehouse.Unregister("b");
    EXPECT_EQ(Walked(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"a", "c"}));
    // Removing an id a second time only logs a warning and leaves the rest as it was.
    warehouse.Unregister("b");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "#Warehouse# Model elemen with id b is not registered in the warehouse NodeWarehouse"));
    EXPECT_EQ(warehouse.Count(), 2);
    warehouse.Clear();
    EXPECT_EQ(warehouse.Count(), 0);
    EXPECT_EQ(warehouse.FailedElements.Count(), 0);
}

TEST_F(DataWarehouseTest, FindWithAFilterWalksLazilyFromWhereItStopped) {
    for (const char* id : {"x1", "y1", "x2", "x3"}) Add(id);
    auto walk = warehouse.Find([](const Node& n) { return n.id[0] == 'x'; });
    EXPECT_EQ(walk.Next()->id, "x1");
    Add("x4");  // added while walking: the walk reaches it
    std::vector<std::string> rest;
    for (const auto& n : walk) rest.push_back(n->id);
    EXPECT_EQ(rest, (std::vector<std::string>{"x2", "x3", "x4"}));
    EXPECT_EQ(walk.Next(), nullptr) << "a walk cannot be restarted";
    EXPECT_EQ(warehouse.Find([](const Node& n) { return n.id[0] == 'x'; }).Next()->id, "x1")
        << "a new walk starts over";

    // Additions during a walk are allowed, but a removal makes the next step fail loudly instead
    // of reading from a shifted position.
    auto broken = warehouse.Walk();
    broken.Next();
    warehouse.Unregister("y1");
    EXPECT_MISUSE(broken.Next(), "entities were removed during a walk");
}

TEST_F(DataWarehouseTest, ResolvePendingMakesAtMostTwoPassesAndKeepsWhatStillFails) {
    auto late = Add("late", "base");  // needs an entity resolved after it in the first pass
    auto base = Add("base");
    // In this pass late is tried first and fails, then base resolves; late succeeds only in the
    // following pass.
    EXPECT_FALSE(warehouse.ResolveFailed()) << "one pass leaves the first entity unresolved";
    EXPECT_EQ(Pending(), (std::vector<std::string>{"late"}));
    EXPECT_TRUE(warehouse.ResolveFailed());

    auto orphan = Add("orphan", "never");
    auto chained = Add("chained", "orphan");
    EXPECT_FALSE(warehouse.ResolvePending());
    // Two attempts show that the call gave up after its second pass, although both nodes were
    // still failing.
    EXPECT_EQ(orphan->attempts, 2);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"orphan", "chained"})) << "failures keep their order";

    warehouse.Register("never", std::make_shared<Node>(Node{"never", ""}));
    // The queue is now orphan, chained, never. The first pass resolves only never; the second
    // resolves orphan and then chained, so two passes are just enough.
    EXPECT_TRUE(warehouse.ResolvePending()) << "the next pass of any resolution retries them";
    EXPECT_EQ(warehouse.FailedElements.Count(), 0);
}

TEST_F(DataWarehouseTest, ResolveAllReferencesForgetsTheQueueAndRebuildsItFromTheFailures) {
    auto a = Add("a", "b");
    auto b = Add("b");
    auto c = Add("c", "missing");
    // With the queue emptied, success can only come from walking the map itself.
    warehouse.FailedElements.Clear();
    EXPECT_FALSE(warehouse.ResolveAllReferences());
    EXPECT_EQ(Pending(), (std::vector<std::string>{"c"}))
        << "a fails in the walk and resolves in the extra pass";
    EXPECT_TRUE(a->resolved);
    EXPECT_EQ(a->attempts, 2);
    // The walk resolves b at once, so the extra pass, which covers only the failures a and c, does
    // not try it again.
    EXPECT_EQ(b->attempts, 1);
}

TEST_F(DataWarehouseTest, ResolveReferencesOfOneIdIsFollowedByOnePassOverTheQueue) {
    auto a = Add("a", "b");
    auto b = Add("b");
    // The order matters: b is resolved first, so the pass over the queue finds it ready when it
    // reaches a.
    EXPECT_TRUE(warehouse.ResolveReferences(std::string("b")));
    EXPECT_TRUE(a->resolved) << "the pass after b resolves a";
    EXPECT_EQ(warehouse.FailedElements.Count(), 0);

    auto c = Add("c", "d");
    EXPECT_FALSE(warehouse.ResolveReferences(std::string("c")));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(warehouse.ResolveReferences(std::string("unknown")));

    // Resolving the new d is followed by a pass too, which is how the waiting c gets its link.
    warehouse.RegisterAndResolve("d", std::make_shared<Node>(Node{"d", ""}));
    EXPECT_TRUE(c->resolved);
    EXPECT_TRUE(warehouse.ResolveReferences(c)) << "the contract's entity form resolves that entity alone";
}
