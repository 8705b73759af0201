#include <gtest/gtest.h>

#include "data/LevelingStaticModel.h"
#include "kernel/json/JsonSystem.h"

TEST(LevelingStaticModelTest, EveryReadOfTheCurveIsANewCopy) {
    kernel::JsonSystem json;
    auto curve = json.DeserializeObject<corebase::LevelingStaticModel>(R"({"id":"HP","curve":[0,0.5,1]})");
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->id(), "HP");
    auto first = curve->Curve();
    first[0] = 99;
    EXPECT_EQ(curve->Curve(), (std::vector<float>{0, 0.5f, 1})) << "changing a copy leaves the stored curve";
}
