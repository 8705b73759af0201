/*
 * Checks the registry that makes calls by their class. Creators bound in a container register
 * themselves with the one CallFactory when the container starts, and Create then looks one up and
 * returns a fresh call. The tests also cover an absent creator, a second one for the same class
 * and one that makes the wrong class.
 */
#include "server/calls/CallFactory.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "server/calls/AccountCalls.h"

using namespace server;

namespace {

class CallFactoryTest : public ::testing::Test {
protected:
    CallFactoryTest() {
        // Single, so that the creators and the tests reach the same registry.
        c.Bind<CallFactory>().AsSingle();
        settings->SetSession("S-9");
        c.BindInstance(settings);
    }
    kernel::DiContainer c;
    std::shared_ptr<CoreServerSettings> settings = std::make_shared<CoreServerSettings>();
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(CallFactoryTest, ABoundFactoryRegistersItselfAndMakesFreshInjectedCalls) {
    // NonLazy has Start build the creator although nobody resolves it; without that it would never
    // register.
    c.Bind<CallCheckLink::Factory>().AsSingle().NonLazy();
    c.Start();
    auto factory = c.Resolve<CallFactory>();
    auto a = factory->Create<CallCheckLink>();
    auto b = factory->Create<CallCheckLink>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->command(), "User/CheckLink");
    EXPECT_EQ(std::get<std::string>(*a->callParameters.Find("session")), "S-9");
}

TEST_F(CallFactoryTest, AMissingCreatorIsLoggedAndGivesNone) {
    auto factory = c.Resolve<CallFactory>();
    // An absent creator is logged and gives null instead of throwing, so callers have to test the
    // result.
    EXPECT_EQ(factory->Create<CallCheckLink>(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "CallFactory::Create doesn't contains definition for CallCheckLink"));
}

TEST_F(CallFactoryTest, ASecondCreatorForTheSameClassIsIgnored) {
    // A child container whose creator registers with its parent's factory. The parent starts
    // first, so its creator is kept and the child's is refused.
    kernel::DiContainer scene(&c);
    c.Bind<CallEcho::Factory>().AsSingle().NonLazy();
    scene.Bind<CallEcho::Factory>().AsSingle().NonLazy();
    c.Start();
    scene.Start();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "CallFactory already contains CallEcho registered call type"));
    EXPECT_EQ(c.Resolve<CallFactory>()->size(), 1u);
    EXPECT_NE(c.Resolve<CallFactory>()->Create<CallEcho>(), nullptr);
}

TEST_F(CallFactoryTest, ACreatorWhoseCallIsOfAnotherClassIsAMisuse) {
    struct Wrong : ICallCreator {
        std::shared_ptr<CallBase> CreateCall() override { return std::make_shared<CallEcho>(); }
    };
    auto factory = c.Resolve<CallFactory>();
    auto wrong = std::make_shared<Wrong>();
    // Registered under CallCheckLink but making a CallEcho: the mismatch goes unnoticed here and
    // throws when Create casts the call.
    factory->Add(typeid(CallCheckLink), "CallCheckLink", wrong);
    EXPECT_THROW(factory->Create<CallCheckLink>(), std::bad_cast);
}
