// Every declared self-test passes in its shipped test scene, run as
// `orchard --self-test` runs them.
#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"

namespace devtools {
namespace {

class ShippedSelfTests : public ::testing::TestWithParam<SelfTestDeclaration> {};

TEST_P(ShippedSelfTests, Passes) {
    SelfTestRunner::Options options;
    options.contentRoot = testsupport::ContentRoot();
    options.registerComponents = orchard::RegisterAllComponents;
    platform::CapturingLogSink log;
    SelfTestRun run = SelfTestRunner(options).Run(GetParam());
    EXPECT_TRUE(run.result.passed()) << SelfTestRunner::Line(run);
}

INSTANTIATE_TEST_SUITE_P(Declared, ShippedSelfTests, ::testing::ValuesIn(SelfTestDeclarations::All()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace devtools
