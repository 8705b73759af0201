#pragma once
// The quests test scene's views: QuestsMenu lists the quest groups,
// QuestsGroupView shows one group and its quests, QuestView one quest; the two
// pooled controllers hand out their copies. The pools show models, so a quest
// and a group are shown through a small model that holds it
// (QuestShownModel, QuestGroupShownModel). TaskLoadQuestsExample builds an
// example straight into the registries and shows it.
#include <memory>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/tasks/Task.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/scene/Object.h"
#include "presentation/mvc/IModel.h"
#include "presentation/mvc/PooledController.h"
#include "presentation/mvc/View.h"

namespace platform {
class Image;
class Label;
class Slider;
}  // namespace platform
namespace corebase {
class Quest;
class QuestGroup;
class QuestsSystem;
template <typename T>
class IWarehouse;
}  // namespace corebase

namespace devtools {

class QuestShownModel : public presentation::IModel {
public:
    explicit QuestShownModel(std::shared_ptr<corebase::Quest> shown = nullptr) : quest(std::move(shown)) {}
    std::string Id() const override;
    void SetId(std::string id) override;
    std::shared_ptr<corebase::Quest> quest;
};

class QuestGroupShownModel : public presentation::IModel {
public:
    explicit QuestGroupShownModel(std::shared_ptr<corebase::QuestGroup> shown = nullptr) : group(std::move(shown)) {}
    std::string Id() const override;
    void SetId(std::string id) override;
    std::shared_ptr<corebase::QuestGroup> group;
};

class QuestView : public presentation::View<QuestShownModel>, public kernel::IInjectable {
public:
    platform::Ref<platform::Image> _backgroundImage;
    platform::Ref<platform::Label> _titleLabel, _definitionLabel, _rewardsLabel;
    std::vector<platform::Ref<platform::Label>> _progressLabel;
    std::vector<platform::Ref<platform::Slider>> _progressBar;
    std::string _normalSprite, _completedSprite;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Subscribe();
    void Unsubscribe();
    void Clean() override;
    void OnClick() {}
    void OnClaimedValueChange(bool) {}
    void OnCompletedValueChange(bool) {}
    bool isSubscribed() const { return _isSubscribed; }
    size_t subscriptionCount() const { return _subscriptions ? _subscriptions->size() : 0; }

protected:
    void Show(const std::shared_ptr<QuestShownModel>& model) override;

private:
    std::shared_ptr<corebase::QuestsSystem> _questsSystem;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;  // taken, not used
    std::unique_ptr<std::vector<platform::ReactiveProperty<bool>::Subscription>> _subscriptions;
    bool _isSubscribed = false;
};

class QuestController : public presentation::PooledController<QuestShownModel, QuestView> {};

class QuestsGroupView : public presentation::View<QuestGroupShownModel>, public kernel::IInjectable {
public:
    platform::Ref<platform::Label> _titleLabel;
    platform::Ref<platform::GameObject> _questsContainer;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Clean() override;
    const std::vector<QuestView*>& questsViews() const { return _questsViews; }

protected:
    void Show(const std::shared_ptr<QuestGroupShownModel>& model) override;

private:
    std::shared_ptr<QuestController> _questController;
    std::vector<QuestView*> _questsViews;
};

class QuestsGroupController : public presentation::PooledController<QuestGroupShownModel, QuestsGroupView> {};

class QuestsMenu : public platform::Component, public kernel::IInjectable {
public:
    platform::Ref<platform::GameObject> _groupsContainer;
    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    // Every group of the registry, in its order, through the group controller, under the container.
    void Show();

private:
    std::shared_ptr<QuestsGroupController> _questsGroupController;
    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> _questsGroupWarehouse;
};

class TaskLoadQuestsExample : public kernel::Task {
public:
    void Inject(kernel::DiContainer& container) override;
    // Builds the example into the registries, shows the menu; never completes.
    void DoStart() override;

private:
    std::shared_ptr<QuestController> _questController;
    std::shared_ptr<QuestsGroupController> _questsGroupController;
    std::shared_ptr<corebase::QuestsSystem> questsSystem;  // taken, not used
    std::shared_ptr<QuestsMenu> questsMenu;
    std::shared_ptr<corebase::IWarehouse<corebase::Quest>> questsWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> questsGroupWarehouse;
};

}  // namespace devtools
