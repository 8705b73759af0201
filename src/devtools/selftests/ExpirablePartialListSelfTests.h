#pragma once
// The self-tests of the expirable partial unique list on integers (scene
// "TestExpirablePartialList"), over the game clock bound under "TEST": a new
// list is empty; an added element is counted, partial and not yet expired,
// and adding it again throws; a removed element is gone and questions about
// it throw.
#include <memory>
#include <optional>

#include "devtools/selftests/Test.h"
#include "kernel/ITimeProvider.h"
#include "kernel/collections/ExpirablePartialUniqueList.h"
#include "kernel/di/Installer.h"

namespace server {
class ServerTimeController;
}

namespace devtools {

// ServerTimeController under all its interfaces and its own type, as one
// instance under the identifier "TEST".
class DiExpirablePartialListTestInstaller : public kernel::Installer {
public:
    static constexpr const char* kClockId = "TEST";
    void InstallBindings(kernel::DiContainer& container) override;
};

class TestExpirablePartialListCreation : public Test {
public:
    void Inject(kernel::DiContainer& container) override;

protected:
    void SetupData() override;
    void DoTest() override;

private:
    std::shared_ptr<kernel::ITimeProvider> _timeProvider;
    std::optional<kernel::ExpirablePartialUniqueList<int>> _expirablePartialUniqueList;
};

// The base of the tests that set the clock's reference to 0 first.
class ExpirablePartialListClockTest : public Test {
public:
    void Inject(kernel::DiContainer& container) override;

protected:
    void SetupData() override;
    std::shared_ptr<server::ServerTimeController> _timeProvider;
    std::optional<kernel::ExpirablePartialUniqueList<int>> _expirablePartialUniqueList;
};

class TestExpirablePartialListAddition : public ExpirablePartialListClockTest {
protected:
    void DoTest() override;
};

class TestExpirablePartialListRemoval : public ExpirablePartialListClockTest {
protected:
    void DoTest() override;
};

}  // namespace devtools
