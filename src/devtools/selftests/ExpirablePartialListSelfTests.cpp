/*
 * Checks a list of expirable, partial entries over a clock bound under its own identifier. Inject
 * fetches the clock, SetupData builds the list over it and DoTest judges it, so the optional holds
 * no list until SetupData has run. The addition and removal tests share a base that also sets the
 * clock's reference. A DoTest returns at the first check that does not hold, so Pass is reached
 * only when its checks all held.
 */
#include "devtools/selftests/ExpirablePartialListSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "kernel/bus/MessageBus.h"
#include "server/ServerTimeController.h"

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
    // Reached only when the question returned normally, which the tests count as a failure.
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

// Dereferences the clock, so Inject must have run. The class declares the clock before the list,
// so the list is destroyed first.
void TestExpirablePartialListCreation::SetupData() { _expirablePartialUniqueList.emplace(*_timeProvider, 1); }

void TestExpirablePartialListCreation::DoTest() {
    if (_expirablePartialUniqueList->Count() != 0) {
        IntegrationTest::Fail();
        return;
    }
    IntegrationTest::Pass();
}

// Asks for the concrete type, since SetupData needs SetServerReferenceTime; the creation test does
// with the interface.
void ExpirablePartialListClockTest::Inject(kernel::DiContainer& container) {
    _timeProvider = container.Resolve<server::ServerTimeController>(DiExpirablePartialListTestInstaller::kClockId);
}

void ExpirablePartialListClockTest::SetupData() {
    // The reference is set before the list is built, so the list never works with an earlier one.
    _timeProvider->SetServerReferenceTime(0);
    _expirablePartialUniqueList.emplace(*_timeProvider, 1);
}

void TestExpirablePartialListAddition::DoTest() {
    auto& list = *_expirablePartialUniqueList;
    list.Add(1);
    if (list.Count() <= 0) return IntegrationTest::Fail("Element not registered in the list as intended.");
    if (list.IsComplete(1)) return IntegrationTest::Fail("Elements are not partial by default.");
    if (list.IsExpired(1)) return IntegrationTest::Fail("Recently added element is already expired when it shouldn't.");
    // Comes last, so the checks above see the list after a single Add.
    if (!Throws([&] { list.Add(1); })) return IntegrationTest::Fail("Should have thrown exception with duplicate element.");
    IntegrationTest::Pass();
}

void TestExpirablePartialListRemoval::DoTest() {
    auto& list = *_expirablePartialUniqueList;
    list.Add(1);
    list.Remove(1);
    if (list.Count() != 0) return IntegrationTest::Fail("Element not removed properly.");
    // The answer itself is dropped; only whether the question throws matters.
    if (!Throws([&] { (void)list.IsExpired(1); }))
        return IntegrationTest::Fail("Should have thrown exception for missing element.");
    if (!Throws([&] { (void)list.IsComplete(1); }))
        return IntegrationTest::Fail("Should have thrown exception for missing element.");
    IntegrationTest::Pass();
}

}  // namespace devtools
