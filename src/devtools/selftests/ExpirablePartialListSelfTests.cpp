#include "devtools/selftests/ExpirablePartialListSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "kernel/bus/MessageBus.h"
#include "platform/text/CompositeFormat.h"
#include "server/ServerTimeController.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/calls/CallFactory.h"

namespace devtools {
namespace {

// True when the question throws (whatever it throws: the test swallows it).
template <typename F>
bool Throws(F&& question) {
    try {
        question();
    } catch (...) {
        return true;
    }
    return false;
}

}  // namespace

void DiExpirablePartialListTestInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<server::ServerTimeController, kernel::ITickable, kernel::ITimeProvider>()
        .WithId(kClockId)
        .FromMethod<server::ServerTimeController>([](kernel::DiContainer& c) {
            return std::make_shared<server::ServerTimeController>(c.TryResolve<kernel::IMessageBusGlobalSubscriber>());
        })
        .AsSingle();
}

void TestExpirablePartialListCreation::Inject(kernel::DiContainer& container) {
    _timeProvider = container.Resolve<kernel::ITimeProvider>(DiExpirablePartialListTestInstaller::kClockId);
}

void TestExpirablePartialListCreation::SetupData() { _expirablePartialUniqueList.emplace(*_timeProvider, 1); }

void TestExpirablePartialListCreation::DoTest() {
    if (_expirablePartialUniqueList->Count() != 0) {
        IntegrationTest::Fail();
        return;
    }
    IntegrationTest::Pass();
}

void ExpirablePartialListClockTest::Inject(kernel::DiContainer& container) {
    _timeProvider = container.Resolve<server::ServerTimeController>(DiExpirablePartialListTestInstaller::kClockId);
}

void ExpirablePartialListClockTest::SetupData() {
    _timeProvider->SetServerReferenceTime(0);
    _expirablePartialUniqueList.emplace(*_timeProvider, 1);
}

void TestExpirablePartialListAddition::DoTest() {
    auto& list = *_expirablePartialUniqueList;
    list.Add(1);
    if (list.Count() <= 0) return IntegrationTest::Fail("Element not registered in the list as intended.");
    if (list.IsComplete(1)) return IntegrationTest::Fail("Elements are not partial by default.");
    if (list.IsExpired(1)) return IntegrationTest::Fail("Recently added element is already expired when it shouldn't.");
    if (!Throws([&] { list.Add(1); })) return IntegrationTest::Fail("Should have thrown exception with duplicate element.");
    IntegrationTest::Pass();
}

void TestExpirablePartialListRemoval::DoTest() {
    auto& list = *_expirablePartialUniqueList;
    list.Add(1);
    list.Remove(1);
    if (list.Count() != 0) return IntegrationTest::Fail("Element not removed properly.");
    if (!Throws([&] { (void)list.IsExpired(1); }))
        return IntegrationTest::Fail("Should have thrown exception for missing element.");
    if (!Throws([&] { (void)list.IsComplete(1); }))
        return IntegrationTest::Fail("Should have thrown exception for missing element.");
    IntegrationTest::Pass();
}

}  // namespace devtools

namespace devtools {

void TestExpirablePartialListExpiration::Inject(kernel::DiContainer& container) {
    ExpirablePartialListClockTest::Inject(container);
    _callRegisterFactory = container.Resolve<server::CallCreator<server::CallUserRegister>>();
}

void TestExpirablePartialListExpiration::SetupData() {
    _timeProvider->SetServerReferenceTime(0);
    _expirablePartialUniqueList.emplace(*_timeProvider, 2);
}

void TestExpirablePartialListExpiration::DoTest() {
    auto call = std::static_pointer_cast<server::CallUserRegister>(_callRegisterFactory->CreateCall());
    call->Call([this](server::CallBase&) { StartRoutine(Expiration()); },
               [](server::CallBase&) { IntegrationTest::Fail("Failed to register user."); });
}

platform::Routine TestExpirablePartialListExpiration::Expiration() {
    auto& list = *_expirablePartialUniqueList;
    auto tte = [&list] { return platform::ArgText(static_cast<double>(list.CalculateTimeToExpire(1))); };
    // The start of the next clock second.
    for (const int64_t second = _timeProvider->GetServerTimestamp(); _timeProvider->GetServerTimestamp() == second;)
        co_await platform::NextFrame();

    list.Add(1);
    IntegrationTest::Assert(list.CalculateTimeToExpire(1) > 1,
                            "Calculation for time to expire is incorrect. Calculated: " + tte() + ", expeted: 2.0");
    IntegrationTest::Assert(!list.IsExpired(1), "Expired too soon.");
    co_await platform::WaitSeconds(1);
    IntegrationTest::Assert(list.CalculateTimeToExpire(1) < 2,
                            "Calculation for time to expire is incorrect. Calculated: " + tte() + ", expected 1.0");
    co_await platform::WaitSeconds(0.5);
    IntegrationTest::Assert(!list.IsExpired(1), "Item should have not expired");
    co_await platform::WaitSeconds(0.5);
    IntegrationTest::Assert(list.IsExpired(1), "Item should have expired");
    co_await platform::WaitSeconds(1);
    IntegrationTest::Assert(list.IsExpired(1), "Item should have expired");
    list.SetAsUpdated(1);
    IntegrationTest::Assert(!list.IsExpired(1), "Should not be expired just after updating.");
    IntegrationTest::Pass();
    co_await platform::WaitSeconds(2.2);
    IntegrationTest::Assert(list.IsExpired(1), "Should have expired");
    co_await platform::NextFrame();
}

}  // namespace devtools
