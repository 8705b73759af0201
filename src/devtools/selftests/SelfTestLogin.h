#pragma once
// What the self-tests that talk to the game server share: the test devices
// they register with, the registration check, the date utility of the
// building tests, and the base of the plain server-call tests.
//
// A server-call test is one chain of calls: the registration first, each
// later call made and sent from the OK action of the one before (so a call
// that carries the session takes the one the registration opened), each
// check made in the OK action of the call whose reply it reads; a failure
// action reports a failure and ends the chain.
//
//   class TestEchoCall : public ServerCallTest {
//       void Run() override { ... call->Call(ok, Failed()); }
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kernel/bus/BusConnection.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/time/DateTime.h"
#include "server/calls/CallBase.h"

namespace kernel {
class DiContainer;
class IMessageBusGlobalSubscriber;
}  // namespace kernel
namespace server {
class CallUserRegister;
class UserController;
}  // namespace server

namespace devtools {

class TestUtil {
public:
    // Whole seconds from 1 January 1970 00:00:00 to `date`, truncated toward
    // zero, with no time-zone conversion (a local date gives local seconds).
    static int64_t UnixTimestampFromDateTime(const platform::DateTime& date);
};

struct TestDevice {
    static constexpr const char* kName = "EDITOR TEST DEVICE";
    // kName + "-" + the current UTC date and time in the default text form.
    static std::string Dated();
    // Dated() + "-" + a random whole number from 0 to 999.
    static std::string DatedNumbered();
};

// The registration is done when the account's nick begins with "guest" (a
// fresh account), or when the reply opened no session (a server that keeps
// none); a session under any other nick is an account that was already there.
bool RegistrationDone(const std::string& nick, const std::string& session);
bool RegistrationDone(const server::UserController& userController, const server::CallUserRegister& call);

// The login of the frame-routine tests: registers `device` with no check; the
// OK action runs `next`, the failure action fails the test with "Login error".
void RegisterThen(kernel::DiContainer& container, const std::string& device, std::function<void()> next);

// The base of the plain server-call tests: when it starts it takes the scene's
// container and runs the test.
class ServerCallTest : public platform::Component {
public:
    void Start() final;

protected:
    virtual void Run() = 0;
    kernel::DiContainer& Container() const { return *container_; }
    // Registers `device`; with `check`, a registration that is not done
    // fails the test; otherwise (or when it is done) `next` runs. The failure
    // action fails the test.
    void Register(const std::string& device, bool check, std::function<void()> next);
    // A failure action that fails the test, with the reason when one is given.
    static server::CallBase::Action Failed(std::string reason = {});
    std::shared_ptr<server::CallUserRegister> callRegister;
    std::shared_ptr<server::UserController> userController;

private:
    kernel::DiContainer* container_ = nullptr;
};

// The base of the frame-routine tests against the game server: when it
// starts it takes the scene's container, registers the test device (with
// RegisterThen) and then runs DoTest() as a routine. With `failOnSyncError`,
// every SyncErrorEvent while the test lives fails it with "Sync error" (how a
// server refusal of a mirrored call shows).
class ServerRoutineTest : public platform::Component {
public:
    void Start() override;
    // Fails the test and notes it for the routine's later steps.
    void Fail(const std::string& reason);

protected:
    // The device: TestDevice::DatedNumbered() when `numberedDevice`, else TestDevice::Dated().
    ServerRoutineTest(bool failOnSyncError, bool numberedDevice)
        : failOnSyncError_(failOnSyncError), numberedDevice_(numberedDevice) {}
    virtual platform::Routine DoTest() = 0;

    kernel::DiContainer* _container = nullptr;
    bool _failed = false;

private:
    void OnSyncError(const kernel::SyncErrorEvent& event);

    bool failOnSyncError_;
    bool numberedDevice_;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    kernel::BusConnection _syncErrors;
};

}  // namespace devtools
