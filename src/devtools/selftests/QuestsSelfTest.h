#pragma once
// The quests self-test (scene "TestQuests"): a quest group, one quest whose
// goal is the kill counter and the counter itself are planted in the data
// containers, the quest and group registries are built from them, and the
// quest's progress and completion are checked while the counter grows.
#include <memory>

#include "devtools/selftests/QuestsTestViews.h"
#include "devtools/selftests/Test.h"
#include "kernel/di/Installer.h"

namespace corebase {
class IGameDynamicModel;
class IGameStaticModel;
class IStatisticsProvider;
class Quest;
class QuestGroup;
class QuestsSystem;
template <typename T>
class IWarehouse;
}  // namespace corebase

namespace devtools {

// The bus, the quest and group factories, the template game's data
// containers (the dynamic one under "localplayer"), the quest and group
// registries, the quests service and the scene's two view controllers and
// menu (its fields), each as one instance; the service's other collaborators
// come from the scene's further installers.
class DIQuestsTestInstaller : public kernel::Installer {
public:
    platform::Ref<QuestsGroupController> _questsGroupController;
    platform::Ref<QuestController> _questController;
    platform::Ref<QuestsMenu> _questsMenu;
    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

class TestLoadQuests : public Test {
public:
    void Inject(kernel::DiContainer& container) override;
    void InitializeStatics();
    void InitializeDynamics();
    void InitializeWarehouses();

protected:
    void SetupData() override;
    void DoTest() override;

private:
    int Progress(const corebase::Quest& quest);
    std::shared_ptr<corebase::QuestsSystem> _questsSystem;
    std::shared_ptr<QuestsMenu> _questsMenu;  // taken, not used
    std::shared_ptr<QuestController> _questController;
    std::shared_ptr<QuestsGroupController> _questsGroupController;
    std::shared_ptr<corebase::IWarehouse<corebase::Quest>> _questsWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> _questsGroupWarehouse;
    std::shared_ptr<corebase::IStatisticsProvider> _statisticsSystem;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;
    std::shared_ptr<corebase::IGameDynamicModel> _gameDynamicModel;
};

}  // namespace devtools
