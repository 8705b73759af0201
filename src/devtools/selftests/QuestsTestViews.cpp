/*
 * Draws quest groups and their quests through pooled views. The menu reads groups from the
 * registry and passes each to the group controller; the group view asks the quest controller for
 * one view per quest and hands them back on cleaning. A quest view fills its labels and bars at
 * the moment it is shown, and holds subscriptions to its record until cleaned. The example task
 * fills the registries, links them and starts the controllers before it shows the menu.
 */
#include "devtools/selftests/QuestsTestViews.h"

#include "data/IWarehouse.h"
#include "devtools/selftests/QuestsFixture.h"
#include "liveops/Quest.h"
#include "liveops/quests/QuestsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace devtools {

std::string QuestShownModel::Id() const { return quest ? quest->Id() : std::string(); }
// The id belongs to the held quest; with no quest held, the new id is dropped silently and Id()
// stays empty.
void QuestShownModel::SetId(std::string id) {
    if (quest) quest->SetId(std::move(id));
}
std::string QuestGroupShownModel::Id() const { return group ? group->Id() : std::string(); }
void QuestGroupShownModel::SetId(std::string id) {
    if (group) group->SetId(std::move(id));
}

void QuestView::Deserialize(platform::SceneFields& fields) {
    fields.Ref("_backgroundImage", _backgroundImage);
    fields.Ref("_titleLabel", _titleLabel);
    fields.Ref("_definitionLabel", _definitionLabel);
    fields.Ref("_rewardsLabel", _rewardsLabel);
    fields.RefList("_progressLabel", _progressLabel);
    fields.RefList("_progressBar", _progressBar);
    _normalSprite = fields.String("_normalSprite", _normalSprite);
    _completedSprite = fields.String("_completedSprite", _completedSprite);
}

void QuestView::Inject(kernel::DiContainer& container) {
    _questsSystem = container.Resolve<corebase::QuestsSystem>();
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

// Text, bars and background are set from the values of the moment; the change handlers have empty
// bodies, so a later change needs another Show to appear.
void QuestView::Show(const std::shared_ptr<QuestShownModel>& model) {
    if (!model || !model->quest) return;
    const corebase::Quest& quest = *model->quest;
    if (auto* title = _titleLabel.Get()) title->SetText(quest.Data ? quest.Data->id : std::string());
    if (auto* definition = _definitionLabel.Get()) definition->SetText(quest.DefinitionKey());
    std::string rewards;
    for (int i = 0; i < quest.RewardsCount(); ++i)
        rewards += " * " + quest.GetResourceRewardId(i) + " " + std::to_string(quest.GetResourceRewardAmount(i)) + "\n";
    if (auto* label = _rewardsLabel.Get()) label->SetText(rewards);
    const int goals = quest.ChecksCount();
    for (int i = 0; i < goals; ++i) {
        const int current = _questsSystem->GetCurrentProgress(quest.GetCheckType(i), quest.GetContext(i),
                                                              quest.GetParameter(i), quest.GetInitialValue(i));
        const int target = quest.GetTargetValue(i);
        // The label and bar lists are bounded separately, so a quest with more goals than widgets
        // leaves the extra goals undrawn.
        if (static_cast<size_t>(i) < _progressLabel.size())
            if (auto* label = _progressLabel[i].Get()) {
                label->SetText(std::to_string(current) + "/" + std::to_string(target));
                label->gameObject()->SetActive(true);
            }
        if (static_cast<size_t>(i) < _progressBar.size())
            if (auto* bar = _progressBar[i].Get()) {
                // The casts keep the fraction, so 3 of 5 gives 0.6 rather than 0; a zero target
                // gives an empty bar instead of a division by zero.
                bar->SetValue(target != 0 ? static_cast<float>(current) / static_cast<float>(target) : 0.0f);
                bar->gameObject()->SetActive(true);
            }
    }
    // A reused view may have shown a quest with more goals, so widgets past this quest's count are
    // hidden; the loop above turns them on again when needed.
    for (size_t i = static_cast<size_t>(goals); i < _progressLabel.size(); ++i)
        if (auto* label = _progressLabel[i].Get()) label->gameObject()->SetActive(false);
    for (size_t i = static_cast<size_t>(goals); i < _progressBar.size(); ++i)
        if (auto* bar = _progressBar[i].Get()) bar->gameObject()->SetActive(false);
    if (auto* background = _backgroundImage.Get())
        background->SetSprite(quest.IsCompleted() ? _completedSprite : _normalSprite);
    if (!_subscriptions) _subscriptions = std::make_unique<std::vector<platform::ReactiveProperty<bool>::Subscription>>();
    Subscribe();
}

void QuestView::Subscribe() {
    // The flag keeps repeated Show calls from adding a second pair of subscriptions. It also means
    // the view must be unsubscribed before it can follow another record.
    if (_isSubscribed || !Model || !Model->quest || !Model->quest->Data || !_subscriptions) return;
    auto& record = *Model->quest->Data;
    // The callbacks capture this view, so the handles are kept for Clean to dispose through
    // Unsubscribe.
    _subscriptions->push_back(record.SubscribeToClaimed([this](bool claimed) { OnClaimedValueChange(claimed); }));
    _subscriptions->push_back(record.SubscribeToCompletion([this](bool completed) { OnCompletedValueChange(completed); }));
    _isSubscribed = true;
}

void QuestView::Unsubscribe() {
    if (!_isSubscribed) return;
    // The handles are disposed explicitly before they are dropped; the emptied list stays
    // allocated for the next Show.
    for (auto& s : *_subscriptions) s.Dispose();
    _subscriptions->clear();
    _isSubscribed = false;
}

void QuestView::Clean() {
    Unsubscribe();
    View<QuestShownModel>::Clean();
}

void QuestsGroupView::Deserialize(platform::SceneFields& fields) {
    fields.Ref("_titleLabel", _titleLabel);
    fields.Object("_questsContainer", [this](platform::GameObject* o) { _questsContainer = o; });
}

void QuestsGroupView::Inject(kernel::DiContainer& container) { _questController = container.Resolve<QuestController>(); }

void QuestsGroupView::Show(const std::shared_ptr<QuestGroupShownModel>& model) {
    if (!model || !model->group) return;
    if (auto* title = _titleLabel.Get()) title->SetText(model->group->Data ? model->group->Data->id : std::string());
    for (const auto& [id, quest] : model->group->Quests) {
        // A reference that holds no quest is skipped, so there can be fewer views than entries in
        // the group.
        if (!quest) continue;
        QuestView* view = _questController->Show(std::make_shared<QuestShownModel>(quest), _questsContainer.Get());
        if (view) _questsViews.push_back(view);
    }
}

void QuestsGroupView::Clean() {
    // The views come from the controller's pool, so they are returned, not deleted; clearing the
    // list afterwards keeps a second Clean from returning them twice.
    for (QuestView* view : _questsViews) _questController->FreeView(view);
    _questsViews.clear();
    View<QuestGroupShownModel>::Clean();
}

void QuestsMenu::Deserialize(platform::SceneFields& fields) {
    fields.Object("_groupsContainer", [this](platform::GameObject* o) { _groupsContainer = o; });
}

void QuestsMenu::Inject(kernel::DiContainer& container) {
    _questsGroupController = container.Resolve<QuestsGroupController>();
    _questsGroupWarehouse = container.Resolve<corebase::IWarehouse<corebase::QuestGroup>>();
}

void QuestsMenu::Show() {
    for (const auto& group : _questsGroupWarehouse->Find(corebase::IWarehouse<corebase::QuestGroup>::Filter()))
        _questsGroupController->Show(std::make_shared<QuestGroupShownModel>(group), _groupsContainer.Get());
}

void TaskLoadQuestsExample::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    _questController = container.Resolve<QuestController>();
    _questsGroupController = container.Resolve<QuestsGroupController>();
    questsSystem = container.Resolve<corebase::QuestsSystem>();
    questsMenu = container.Resolve<QuestsMenu>();
    questsWarehouse = container.Resolve<corebase::IWarehouse<corebase::Quest>>();
    questsGroupWarehouse = container.Resolve<corebase::IWarehouse<corebase::QuestGroup>>();
}

void TaskLoadQuestsExample::DoStart() {
    namespace f = questsfixture;
    auto questTemplate = f::QuestTemplate();
    auto groupTemplate = f::GroupTemplate();
    // The example names its group template itself, so this id is not looked up.
    auto groupRecord = f::GroupRecord("TEST_GROUP");
    auto group = std::make_shared<corebase::QuestGroup>(groupTemplate, groupRecord);
    questsGroupWarehouse->Register(group->Id(), group);
    // Every record here uses the one template built above, handed over directly, so the static
    // data model is not needed.
    for (const auto& id : groupRecord->quests) {
        auto quest = std::make_shared<corebase::Quest>(questTemplate, f::QuestRecord(id, questTemplate->id));
        questsWarehouse->Register(quest->Id(), quest);
    }
    // Waits until the group and its quests are all registered; the group view later walks the
    // group's Quests.
    questsGroupWarehouse->ResolveAllReferences();
    // Both controllers are initialized before the menu, whose Show draws groups through one and,
    // inside each group, quests through the other.
    _questController->Initialize();
    _questsGroupController->Initialize();
    questsMenu->Show();
}

}  // namespace devtools
