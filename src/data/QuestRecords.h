#pragma once
// Quest and quest-group templates of the static game data, the quest, quest
// group and progress records of the player state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "kernel/bus/MessageBus.h"
#include "platform/core/ReactiveProperty.h"

namespace corebase {

// A quest's completed flag turned true (or was true when first watched).
struct EventQuestCompleted : kernel::IMessageBusEvent {
    explicit EventQuestCompleted(std::string id) : IdQuestCompleted(std::move(id)) {}
    std::string IdQuestCompleted;  // the quest instance id
};

struct QuestStaticModel : DataRecord {
    std::string id;
    bool resolved_at_server = false;
    std::string description;
    std::vector<std::string> reward_resource;
    std::vector<int> reward_amount;
    std::vector<std::string> goal_check;
    std::vector<std::string> goal_context;
    std::vector<std::string> goal_parameter;
    std::vector<int> goal_value;
    std::string reward_gacha;
    std::string reward_chest;
    int xp = 0;
    // Read by the game's own quest and challenge rules.
    std::vector<double> local_goal_values;
    std::string local_reward_resource;
    double local_reward_amount = 0;
    std::string icon;
    int group_id = 0;
    int group_tier = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("resolved_at_server", resolved_at_server);
        v("description", description);
        v("reward_resource", reward_resource);
        v("reward_amount", reward_amount);
        v("goal_check", goal_check);
        v("goal_context", goal_context);
        v("goal_parameter", goal_parameter);
        v("goal_value", goal_value);
        v("reward_gacha", reward_gacha);
        v("reward_chest", reward_chest);
        v("xp", xp);
        v("local_goal_values", local_goal_values);
        v("local_reward_resource", local_reward_resource);
        v("local_reward_amount", local_reward_amount);
        v("icon", icon);
        v("group_id", group_id);
        v("group_tier", group_tier);
    }
};

struct QuestGroupStaticModel : DataRecord {
    std::string id;
    int start_date = 0;  // Unix seconds of server time, both ends included
    int end_date = 0;
    bool active_on_register = false;
    int active_quests = 0;
    std::string manager;
    std::vector<std::string> quests;  // quest template ids
    std::string manager_parameter;
    int groups_count = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("start_date", start_date);
        v("end_date", end_date);
        v("active_on_register", active_on_register);
        v("active_quests", active_quests);
        v("manager", manager);
        v("quests", quests);
        v("manager_parameter", manager_parameter);
        v("groups_count", groups_count);
    }
};

struct QuestDynamicModel : DataRecord {
    std::string id;
    std::string template_id;
    int start_time = 0;
    std::vector<float> progress;
    std::vector<std::string> visual_progress;
    std::vector<int> goal_start_amount;
    std::vector<bool> goal_completed;
    // Behind the JSON members "is_completed" and "is_claimed".
    platform::ReactiveProperty<bool> IsCompleted;
    platform::ReactiveProperty<bool> IsClaimed;
    // Run-time only.
    bool alreadySubscribed = false;

    using FlagSubscription = platform::ReactiveProperty<bool>::Subscription;

    // Once per record: whenever the completed flag takes the value true (at
    // once when it already is), EventQuestCompleted with the record's id goes
    // out on the bus while the bus lives.
    void InitSubscriptions(const std::shared_ptr<kernel::IMessageBus>& messageBus) {
        if (alreadySubscribed || !messageBus) return;
        alreadySubscribed = true;
        std::weak_ptr<kernel::IMessageBus> bus = messageBus;
        completion_ = IsCompleted.Subscribe([this, bus](const bool& completed) {
            if (!completed) return;
            if (auto b = bus.lock()) b->Notify(EventQuestCompleted(id));
        });
    }
    [[nodiscard]] FlagSubscription SubscribeToCompletion(std::function<void(bool)> action) {
        return IsCompleted.Subscribe([a = std::move(action)](const bool& v) { a(v); });
    }
    [[nodiscard]] FlagSubscription SubscribeToClaimed(std::function<void(bool)> action) {
        return IsClaimed.Subscribe([a = std::move(action)](const bool& v) { a(v); });
    }

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("template_id", template_id);
        v("start_time", start_time);
        v("progress", progress);
        v("visual_progress", visual_progress);
        v("goal_start_amount", goal_start_amount);
        v("goal_completed", goal_completed);
        v.Property(
            "is_completed", [this] { return IsCompleted.Value(); }, [this](bool b) { IsCompleted.SetValue(b); });
        v.Property(
            "is_claimed", [this] { return IsClaimed.Value(); }, [this](bool b) { IsClaimed.SetValue(b); });
    }

private:
    FlagSubscription completion_;
};

struct QuestGroupDynamicModel : DataRecord {
    std::string id;
    std::string template_id;
    int start_date = 0;
    int end_date = 0;
    std::vector<std::string> quests;  // quest instance ids, in the group's order

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("template_id", template_id);
        v("start_date", start_date);
        v("end_date", end_date);
        v("quests", quests);
    }
};

struct ProgressDynamicModel : DataRecord {
    std::string id;
    int currentLevel = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("currentLevel", currentLevel);
    }
};

}  // namespace corebase
