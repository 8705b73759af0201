// Curves of keys, evaluated between and beyond their keys, and read from scene fields.
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "platform/scene/SceneFields.h"

namespace {

using platform::AnimationCurve;

TEST(AnimationCurveTest, KeysAreJoinedByStraightLinesAndHeldBeyondTheEnds) {
    // The keys are given out of time order on purpose: evaluation must not depend on the order
    // they are listed in.
    AnimationCurve curve({{1, 10}, {0, 0}, {2, 0}});
    struct Case {
        float time, value;
    };
    // At 1.25 the curve is a quarter of the way from 10 down to 0, so 7.5.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 5}, Case{1, 10}, Case{1.25f, 7.5f}, Case{3, 0}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, ABadKeyListIsLoggedAndKeepsTheCurve) {
    platform::CapturingLogSink log;
    std::vector<std::function<void(const platform::SceneFields::Resolver&)>> deferred;
    // The second key of "bad" has a time but no value.
    auto fields = nlohmann::ordered_json::parse(R"({"good": [[0, 1], [1, 3]], "bad": [[0, 1], [2]]})");
    platform::SceneFields scene(fields, deferred);
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.Read(scene, "bad");
    // Still the straight line from 0 to 1. Had the valid first key [0, 1] been taken over, the
    // value would differ.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "bad"));
    curve.Read(scene, "good");
    // Halfway between 1 and 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
}

}  // namespace
