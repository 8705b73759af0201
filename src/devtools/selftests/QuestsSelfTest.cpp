/*
 * Checks that a quest's progress follows a statistic counter and completes at its target. The
 * installer binds the services and scene objects; the test resolves them, plants templates, then
 * player records that name those templates, then builds the registry objects from both. The order
 * matters, since each stage reads what the one before stored. The check itself only moves the
 * counter through the statistics service and reads the result back through the quests service.
 */
#include "devtools/selftests/QuestsSelfTest.h"

#include "data/DataInstallers.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/QuestRecords.h"
#include "data/StatisticsDynamicModel.h"
#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/QuestsFixture.h"
#include "kernel/bus/MessageBus.h"
#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/Quest.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/quests/QuestsSystem.h"
#include "liveops/statistics/StatisticsSystem.h"
#include "platform/scene/SceneFields.h"

namespace devtools {
namespace {

using questsfixture::kGroup;
using questsfixture::kQuestRecord;
using questsfixture::kStatistic;

}  // namespace

void DIQuestsTestInstaller::InstallBindings(kernel::DiContainer& container) {
    using namespace corebase;
    container.Bind<kernel::IMessageBus>().To<kernel::MessageBus>().AsSingle();
    container.Bind<QuestFactory>().AsSingle();
    container.Bind<QuestGroupFactory>().AsSingle();
    Game::DIGameDataInstaller().InstallBindings(container);
    // Listing the concrete type beside the interface lets either one resolve to the same registry
    // instance.
    container.Bind<IWarehouse<Quest>, QuestsWarehouse>().To<QuestsWarehouse>().AsSingle();
    container.Bind<IWarehouse<QuestGroup>, QuestsGroupsWarehouse>().To<QuestsGroupsWarehouse>().AsSingle();
    container.Bind<QuestsSystem>().AsSingle();
    // Scene objects already exist, so they are bound as instances; an unset field adds no binding
    // here, although TestLoadQuests::Inject resolves all three types.
    if (auto* c = _questsGroupController.Get()) container.Bind<QuestsGroupController>().FromInstance(c);
    if (auto* c = _questController.Get()) container.Bind<QuestController>().FromInstance(c);
    if (auto* m = _questsMenu.Get()) container.Bind<QuestsMenu>().FromInstance(m);
}

void DIQuestsTestInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("_questsGroupController", _questsGroupController);
    fields.Ref("_questController", _questController);
    fields.Ref("_questsMenu", _questsMenu);
}

void TestLoadQuests::Inject(kernel::DiContainer& container) {
    _questsSystem = container.Resolve<corebase::QuestsSystem>();
    _questsMenu = container.Resolve<QuestsMenu>();
    _questController = container.Resolve<QuestController>();
    _questsGroupController = container.Resolve<QuestsGroupController>();
    _questsWarehouse = container.Resolve<corebase::IWarehouse<corebase::Quest>>();
    _questsGroupWarehouse = container.Resolve<corebase::IWarehouse<corebase::QuestGroup>>();
    _statisticsSystem = container.Resolve<corebase::IStatisticsProvider>();
    _gameStaticModel = container.Resolve<corebase::IGameStaticModel>();
    // The key selects the local player's data, which the test fills and the registries are built
    // from.
    _gameDynamicModel = container.Resolve<corebase::IGameDynamicModel>("localplayer");
}

void TestLoadQuests::InitializeStatics() {
    auto quest = questsfixture::QuestTemplate();
    _gameStaticModel->SetQuest(quest->id, quest);
    auto group = questsfixture::GroupTemplate();
    _gameStaticModel->SetQuestGroup(group->id, group);
}

// Needs InitializeStatics first, because the quest records get their template ids from the stored
// group template.
void TestLoadQuests::InitializeDynamics() {
    auto groupRecord = questsfixture::GroupRecord(kGroup);
    _gameDynamicModel->SetQuestsGroup(groupRecord->id, groupRecord);
    auto groupTemplate = _gameStaticModel->GetQuestGroup(groupRecord->template_id);
    for (size_t i = 0; i < groupRecord->quests.size(); ++i) {
        // Records and templates pair up by position, so KILL_KRELLIX_5-001 at index 0 takes
        // KILL_KRELLIX_5. A missing template or a shorter list gives an empty id instead of
        // reading past the end.
        const std::string templateId =
            groupTemplate && i < groupTemplate->quests.size() ? groupTemplate->quests[i] : std::string();
        auto record = questsfixture::QuestRecord(groupRecord->quests[i], templateId);
        _gameDynamicModel->SetQuest(record->id, record);
    }
    // The counter starts at zero under the id that the quest's goal parameter names, which is what
    // ties the two together.
    auto statistic = std::make_shared<corebase::StatisticsDynamicModel>();
    statistic->id = kStatistic;
    statistic->int_value = 0;
    statistic->string_value = "";
    _gameDynamicModel->SetStatistic(kStatistic, statistic);
}

void TestLoadQuests::InitializeWarehouses() {
    for (const auto& id : _gameDynamicModel->Quests()) {
        auto record = _gameDynamicModel->GetQuest(id);
        // Each Quest joins a template with the player's record and is registered under the
        // record's id, the key DoTest looks up.
        auto quest = std::make_shared<corebase::Quest>(_gameStaticModel->GetQuest(record->template_id), record);
        _questsWarehouse->Register(id, quest);
    }
    for (const auto& id : _gameDynamicModel->QuestsGroups()) {
        auto record = _gameDynamicModel->GetQuestGroup(id);
        auto group = std::make_shared<corebase::QuestGroup>(_gameStaticModel->GetQuestGroup(record->template_id), record);
        _questsGroupWarehouse->Register(id, group);
    }
    // Comes after both loops, so the quests a group refers to are already registered.
    _questsGroupWarehouse->ResolveAllReferences();
}

void TestLoadQuests::SetupData() {
    InitializeStatics();
    InitializeDynamics();
    InitializeWarehouses();
    _questController->Initialize();
    _questsGroupController->Initialize();
}

// Reads the first goal only, enough for the fixture's single-goal quest.
int TestLoadQuests::Progress(const corebase::Quest& quest) {
    return _questsSystem->GetCurrentProgress(quest.GetCheckType(0), quest.GetContext(0), quest.GetParameter(0),
                                             quest.GetInitialValue(0));
}

void TestLoadQuests::DoTest() {
    IntegrationTest::Assert(_statisticsSystem->GetProgressValue(kStatistic, 0) == 0);
    auto quest = _questsWarehouse->Find(std::string_view(kQuestRecord));
    IntegrationTest::Assert(quest != nullptr);
    if (!quest) return;  // nothing further can be read
    IntegrationTest::Assert(Progress(*quest) == 0);
    // One kill gives 1 of 5, so the quest must still be open.
    _statisticsSystem->AddProgress(kStatistic, 1);
    IntegrationTest::Assert(Progress(*quest) == 1);
    IntegrationTest::Assert(!_questsSystem->CheckQuestCompletion(*quest));
    // Four more bring the counter to 5, exactly the target, which must count as complete.
    for (int i = 0; i < 4; ++i) _statisticsSystem->AddProgress(kStatistic, 1);
    IntegrationTest::Assert(Progress(*quest) == 5);
    IntegrationTest::Assert(_questsSystem->CheckQuestCompletion(*quest));
    IntegrationTest::Pass();
}

}  // namespace devtools
