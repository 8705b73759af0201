/*
 * Checks placement in world space for objects under different parents. StepOnto gives the walker
 * the pose of the spot, and MoveTowards then carries it on from there.
 */
#include "world/map/WorldTransforms.h"

#include <gtest/gtest.h>

using namespace quorvanta;

TEST(WorldTransformsTest, StepOntoTakesTheSpotsWorldPoseAndMoveTowardsArrivesWithinAThousandth) {
    platform::GameObject root("Root");
    root.transform.localPosition = {10, 0, 0};
    root.transform.localEulerAngles = {0, 90, 0};
    platform::GameObject* spot = root.CreateChild("Spot");
    spot->transform.localPosition = {0, 0, 2};  // turned 90 degrees: world (12, 0, 0)
    platform::GameObject other("Other");
    platform::GameObject* walker = other.CreateChild("Walker");
    // The walker's parent is raised by 1, so a world height of 0 shows that the parent was taken
    // into account.
    other.transform.localPosition = {0, 1, 0};
    walker->transform.localScale = {2, 2, 2};
    world::StepOnto(*walker, *spot);
    platform::Vector3 p = world::WorldPosition(*walker);
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(world::WorldEulerAngles(*walker).y, 90, 1e-4);
    EXPECT_EQ(walker->transform.localScale, (platform::Vector3{1, 1, 1}));

    platform::GameObject target("Target");
    target.transform.localPosition = {12, 0, 3};
    // The target is 3 away. A step of 1 leaves 2, so it has not arrived; a step of 5 is cut to
    // those 2.
    EXPECT_FALSE(world::MoveTowards(*walker, target, 1));
    EXPECT_NEAR(world::WorldPosition(*walker).z, 1, 1e-4);
    EXPECT_TRUE(world::MoveTowards(*walker, target, 5));  // never past the target
    EXPECT_NEAR(world::WorldPosition(*walker).z, 3, 1e-4);
}
