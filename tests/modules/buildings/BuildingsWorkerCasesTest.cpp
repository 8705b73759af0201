// Worker and free-operation cases of the buildings suite: a template that
// needs a "builder" takes one for every timed construction and gives it back
// when the construction ends, instant operations leave the count as it was,
// and operations asked not to spend charge nothing while the worker rules
// still hold.
#include "BuildingsUnitTests.h"

namespace buildings {
namespace {

constexpr const char* kId = "Test_Building_01";

// The wallet after a step: wood, builder and, where the case checks them, gems.
void Expect(const corebase::ResourcesWarehouse& wallet, int wood, int builder, int gems = -1) {
    // A fatal ASSERT in a helper returns from that helper alone, so callers wrap Expect in
    // ASSERT_NO_FATAL_FAILURE to stop the test at the first wrong balance.
    ASSERT_EQ(wood, wallet.Get("wood"));
    // A negative count means the case does not look at gems. Zero is a real expectation, used
    // where an instant operation spends the last gem.
    if (gems >= 0) {
        ASSERT_EQ(gems, wallet.Get("gems"));
    }
    ASSERT_EQ(builder, wallet.Get("builder"));
}

// The common edits, then the case's wallet.
void Prepare(corebase::BuildingsController& engine, corebase::ResourcesWarehouse& wallet, int wood, int builder,
             int gems = -1) {
    // One TAVERN of each row, the upgrade taking 20 s.
    buildingtests::PrepareBuilderTavern(engine, 1, 20);
    // The worker is an ordinary wallet amount, so a case with no free worker is simply builder 0.
    wallet.Set("wood", wood);
    wallet.Set("builder", builder);
    // With the default of -1 the gems stay as the fixture left them, so a case that pays in gems
    // has to pass its own amount.
    if (gems >= 0) wallet.Set("gems", gems);
}

// Creation costs 100 wood and one builder, taking the wallet from (100, 1) to (0, 0). Finishing at
// 10 s returns the builder but not the wood.
TEST_F(BuildingsUnitTests, testWorkerRequiredForCreate) {
    Prepare(*controller, *resources, 100, 1);
    ASSERT_TRUE(controller->Create(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 0, 0));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 0, 1));
}

// The wood would be enough, so the missing builder alone causes the refusal. The untouched 100
// shows that a refused creation charges nothing, not even the part it could pay.
TEST_F(BuildingsUnitTests, testWorkerRequiredForCreateFail) {
    Prepare(*controller, *resources, 100, 0);
    ASSERT_FALSE(controller->Create(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 100, 0));
}

// Instant creation costs 2 gems in place of the 100 wood, and a free builder is neither needed nor
// held.
TEST_F(BuildingsUnitTests, testWorkerRequiredForCreateInstant) {
    Prepare(*controller, *resources, 100, 1, 2);
    ASSERT_TRUE(controller->CreateInstantly(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 100, 1, 0));
}

// The same purchase with no builder at all still succeeds.
TEST_F(BuildingsUnitTests, testWorkerNotRequiredForCreateInstant) {
    Prepare(*controller, *resources, 100, 0, 2);
    ASSERT_TRUE(controller->CreateInstantly(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 100, 0, 0));
}

// Wood goes 300 - 100 = 200 for the creation, then 200 - 200 = 0 for the upgrade. The builder has
// to come back from the first construction before the second can take it, as there is just one.
TEST_F(BuildingsUnitTests, testWorkerRequiredForBuild) {
    Prepare(*controller, *resources, 300, 1);
    ASSERT_TRUE(controller->Create(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 0));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 1));
    ASSERT_TRUE(controller->Build(kId, 1));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 0, 0));
    // The upgrade starts at 10 and takes 20 s, so it is due at 30.
    controller->UpdateTime(30);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 0, 1));
}

// The creation is paid in wood and the upgrade with 4 gems, so the 200 wood that a timed upgrade
// would take is still there at the end.
TEST_F(BuildingsUnitTests, testWorkerRequiredForBuildInstant) {
    Prepare(*controller, *resources, 300, 1, 4);
    ASSERT_TRUE(controller->Create(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 0, 4));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 1, 4));
    ASSERT_TRUE(controller->BuildInstantly(kId, 1));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 1, 0));
}

// The upgrade is paid in wood at its start, and the gem buys only the time that is left.
TEST_F(BuildingsUnitTests, testWorkerRequiredForFinishInstant) {
    Prepare(*controller, *resources, 300, 1, 1);
    ASSERT_TRUE(controller->Create(kId, "TAVERN"));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 0, 1));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 200, 1, 1));
    ASSERT_TRUE(controller->Build(kId, 1));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 0, 0, 1));
    // At 20 the upgrade begun at 10 is half done. The remaining 10 s cost 1 gem, and the builder
    // returns at once.
    controller->UpdateTime(20);
    ASSERT_TRUE(controller->FinishBuildInstantly(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 0, 1, 0));
}

// With false as the last argument the 300 wood stays whole, yet the builder still goes 1 to 0 and
// back to 1.
TEST_F(BuildingsUnitTests, testFreeCreate) {
    Prepare(*controller, *resources, 300, 1);
    ASSERT_TRUE(controller->Create(kId, "TAVERN", false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 0));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1));
}

// The wallet holds exactly the 2 gems a paid instant creation takes, so a charge would show as 0.
TEST_F(BuildingsUnitTests, testFreeCreateInstantly) {
    Prepare(*controller, *resources, 300, 1, 2);
    ASSERT_TRUE(controller->CreateInstantly(kId, "TAVERN", false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1, 2));
}

// The free instant creation only puts the building in place. No time passes, so the upgrade starts
// at 0 and is due at 20.
TEST_F(BuildingsUnitTests, testFreeBuild) {
    Prepare(*controller, *resources, 300, 1, 2);
    ASSERT_TRUE(controller->CreateInstantly(kId, "TAVERN", false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1, 2));
    ASSERT_TRUE(controller->Build(kId, 1, false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 0, 2));
    controller->UpdateTime(20);
    ASSERT_TRUE(controller->FinishBuild(kId));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1, 2));
}

TEST_F(BuildingsUnitTests, testFreeBuildInstantly) {
    Prepare(*controller, *resources, 300, 1, 2);
    ASSERT_TRUE(controller->CreateInstantly(kId, "TAVERN", false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1, 2));
    ASSERT_TRUE(controller->BuildInstantly(kId, 1, false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1, 2));
}

// The upgrade itself is paid, 300 - 200 = 100 wood, and only the finish is free: at 10 there are
// 10 s left, but both gems remain and the builder is released.
TEST_F(BuildingsUnitTests, testFreeFinishInstantly) {
    Prepare(*controller, *resources, 300, 1, 2);
    ASSERT_TRUE(controller->CreateInstantly(kId, "TAVERN", false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 300, 1, 2));
    ASSERT_TRUE(controller->Build(kId, 1));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 100, 0, 2));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuildInstantly(kId, false));
    ASSERT_NO_FATAL_FAILURE(Expect(*resources, 100, 1, 2));
}

}  // namespace
}  // namespace buildings
