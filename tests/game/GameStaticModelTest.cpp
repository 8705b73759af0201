/*
 * A default-constructed static model has no farms.
 */
#include <gtest/gtest.h>

#include "game/GameStaticModel.h"

TEST(GameStaticModelTest, Empty) { EXPECT_TRUE(quorvanta::GameStaticModel().farms.empty()); }
