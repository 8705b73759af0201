/*
 * Adapts the quest service's groups and quests to the narrow interfaces the farm game reads. Find
 * wraps a warehouse group in a GroupView, which in turn wraps its quests in QuestViews on request.
 * The views copy no quest data: they share ownership of the live objects and read them on each
 * call.
 */
#include "game/quests/WarehouseQuestGroups.h"

#include <vector>

#include "kernel/di/DiContainer.h"

namespace quorvanta {
namespace {

using corebase::Quest;
using corebase::QuestGroup;
using corebase::QuestStaticModel;

// The getters return references, so their fallbacks need objects that outlive the call.
const std::vector<std::string> kNoIds;
const std::vector<double> kNoValues;
const std::string kNoText;

class QuestView : public IGameQuest {
public:
    explicit QuestView(std::shared_ptr<Quest> quest) : quest_(std::move(quest)) {}
    const Quest* quest() const { return quest_.get(); }
    const std::string& Id() const override { return quest_->Id(); }
    const std::string& TemplateId() const override { return t() ? t()->id : kNoText; }
    const std::vector<std::string>& GoalParameter() const override { return t() ? t()->goal_parameter : kNoIds; }
    const std::vector<double>& LocalGoalValues() const override { return t() ? t()->local_goal_values : kNoValues; }
    int GroupId() const override { return t() ? t()->group_id : 0; }
    int GroupTier() const override { return t() ? t()->group_tier : 0; }

private:
    // Null when the quest has no template; the getters above then give empty values or 0.
    const QuestStaticModel* t() const { return quest_->Template.get(); }
    std::shared_ptr<Quest> quest_;
};

class GroupView : public IGameQuestGroup {
public:
    explicit GroupView(std::shared_ptr<QuestGroup> group) : group_(std::move(group)) {}
    const std::vector<std::string>& QuestIds() const override {
        return group_->Data ? group_->Data->quests : kNoIds;
    }
    std::shared_ptr<IGameQuest> FindQuest(const std::string& id) const override {
        auto it = group_->Quests.find(id);
        // A null entry counts as absent, because QuestView dereferences its quest without a check.
        if (it == group_->Quests.end() || !it->second) return nullptr;
        auto& view = views_[id];
        // Reuses the view until the group holds another quest object under this id. The cached
        // view keeps its old quest alive, so a new one cannot share its address.
        if (!view || view->quest() != it->second.get()) view = std::make_shared<QuestView>(it->second);
        return view;
    }
    int ActiveQuests() const override { return group_->ActiveQuests(); }

private:
    std::shared_ptr<QuestGroup> group_;
    mutable std::map<std::string, std::shared_ptr<QuestView>> views_;
};

}  // namespace

WarehouseQuestGroups::WarehouseQuestGroups(kernel::DiContainer& container)
    : WarehouseQuestGroups(container.TryResolve<corebase::IWarehouse<QuestGroup>>()) {}

std::shared_ptr<IGameQuestGroup> WarehouseQuestGroups::Find(const std::string& id) const {
    auto group = groups_ ? groups_->Find(std::string_view(id)) : nullptr;
    return group ? std::make_shared<GroupView>(group) : nullptr;
}

}  // namespace quorvanta
