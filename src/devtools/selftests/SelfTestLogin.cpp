/*
 * Gives the server self-tests their common start: register a test device, then go on from the OK
 * action of that call. Frame-routine tests go through RegisterThen, which makes no check of the
 * account, and then start DoTest() as a routine. Plain call tests enter Run() directly and call
 * Register themselves, which can also insist on a fresh account. A failed registration ends in
 * IntegrationTest::Fail, and the step that was to follow it does not run.
 */
#include "devtools/selftests/SelfTestLogin.h"

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/RandomSource.h"
#include "platform/time/WallClock.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/view/UserController.h"

namespace devtools {

namespace {
// The ticks of 1 January 1970 00:00:00.
constexpr int64_t kUnixEpochTicks = 0;
}  // namespace

// Integer division drops the fraction: one and a half seconds before 1970 gives -1, not -2.
int64_t TestUtil::UnixTimestampFromDateTime(const platform::DateTime& date) {
    return (date.Ticks() - kUnixEpochTicks) / platform::TimeSpan::TicksPerSecond;
}

std::string TestDevice::Dated() { return std::string(kName) + "-" + platform::WallClock::Get().UtcNow().ToString(); }

std::string TestDevice::DatedNumbered() {
    return Dated() + "-" + std::to_string(platform::RandomSource::Get().Range(0, 1000));
}

bool RegistrationDone(const std::string& nick, const std::string& session) {
    // Searching backwards from position 0 can match only at the start, so "guest12" passes and
    // "myguest" does not.
    return nick.rfind("guest", 0) == 0 || session.empty();
}

bool RegistrationDone(const server::UserController& userController, const server::CallUserRegister& call) {
    return RegistrationDone(userController.GetNick(), call.session);
}

void RegisterThen(kernel::DiContainer& container, const std::string& device, std::function<void()> next) {
    auto callRegister = container.Resolve<server::CallUserRegister>();
    callRegister->Set("device", device);
    callRegister->Call([next = std::move(next)](server::CallBase&) { next(); },
                       [](server::CallBase&) { IntegrationTest::Fail("Login error"); });
}

void ServerRoutineTest::Start() {
    _container = &Test::SceneContainer();
    _failed = false;
    // The subscription comes before the registration, so a sync error raised while registering
    // fails the test too.
    if (failOnSyncError_) {
        _messageBus = _container->Resolve<kernel::IMessageBusGlobalSubscriber>();
        _syncErrors = _messageBus->ConnectToGlobalBus<kernel::SyncErrorEvent, &ServerRoutineTest::OnSyncError>(this);
    }
    RegisterThen(*_container, numberedDevice_ ? TestDevice::DatedNumbered() : TestDevice::Dated(),
                 [this] { StartRoutine(DoTest()); });
}

void ServerRoutineTest::Fail(const std::string& reason) {
    IntegrationTest::Fail(reason);
    _failed = true;
}

void ServerRoutineTest::OnSyncError(const kernel::SyncErrorEvent&) { IntegrationTest::Fail("Sync error"); }

void ServerCallTest::Start() {
    container_ = &Test::SceneContainer();
    Run();
}

void ServerCallTest::Register(const std::string& device, bool check, std::function<void()> next) {
    // Resolved once and kept in the members, so a second registration reuses the same call and the
    // check reads the session of the call just answered.
    if (!callRegister) callRegister = Container().Resolve<server::CallUserRegister>();
    if (!userController) userController = Container().Resolve<server::UserController>();
    callRegister->Set("device", device);
    callRegister->Call(
        [this, check, next = std::move(next)](server::CallBase&) {
            if (check && !RegistrationDone(*userController, *callRegister)) {
                IntegrationTest::Fail();
                return;
            }
            next();
        },
        Failed());
}

server::CallBase::Action ServerCallTest::Failed(std::string reason) {
    return [reason = std::move(reason)](server::CallBase&) {
        if (reason.empty())
            IntegrationTest::Fail();
        else
            IntegrationTest::Fail(reason);
    };
}

}  // namespace devtools
