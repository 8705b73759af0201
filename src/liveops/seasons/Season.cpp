/*
 * Implements seasons and rewards as thin views over shared static records, plus the step that
 * links them. AssociateWith attaches a record, and the getters read it on demand, falling back to
 * neutral values when there is no record or the index is out of range. The warehouse then walks
 * the rewards registry and hands each season the rewards whose ids contain its prefix.
 */
#include "liveops/seasons/Season.h"

#include <algorithm>

#include "kernel/extensions/StringExtensions.h"
#include "liveops/seasons/SeasonsWarehouse.h"

namespace corebase {

void SeasonReward::AssociateWith(std::shared_ptr<SeasonRewardStaticModel> definition) {
    template_ = std::move(definition);
}

namespace {
// The result points into the list, so it must be used before the list changes. Null stands for a
// negative index or one past the end.
template <typename T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

std::string SeasonReward::GetResourceName(int index) const {
    const std::string* name = template_ ? At(template_->resources, index) : nullptr;
    return name ? *name : "none";
}

// Names and amounts are separate lists with their own bounds, so an index can have a name and
// still give 0 here.
int SeasonReward::GetResourceAmount(int index) const {
    const int* amount = template_ ? At(template_->amounts, index) : nullptr;
    return amount ? *amount : 0;
}

std::string SeasonReward::GetItemName(int index) const {
    const std::string* name = template_ ? At(template_->items, index) : nullptr;
    return name ? *name : std::string();
}

int SeasonReward::GetItemAmount(int index) const {
    const int* amount = template_ ? At(template_->item_amounts, index) : nullptr;
    return amount ? *amount : 0;
}

void Season::AssociateWith(std::shared_ptr<SeasonStaticModel> definition) {
    template_ = std::move(definition);
    // Mode and period are parsed once here and stored, so a later change to the record's text goes
    // unnoticed until the next association. A null record resets both to their defaults; collected
    // rewards are kept.
    mode_ = kernel::StringExtensions::ToEnum(template_ ? std::optional<std::string_view>(template_->mode) : std::nullopt,
                                             ESeasonMode::Synchronous);
    period_ = kernel::StringExtensions::ToEnum(
        template_ ? std::optional<std::string_view>(template_->start) : std::nullopt, ESeasonPeriod::DAILY);
}

int Season::RankingsCount() const { return template_ ? static_cast<int>(template_->ranking_names.size()) : 0; }

std::string Season::GetRankingName(int index) const {
    const std::string* name = template_ ? At(template_->ranking_names, index) : nullptr;
    return name ? *name : std::string();
}

bool Season::IsWeekDayIgnored(int dayIndex) const {
    return template_ && std::ranges::find(template_->ignore_week_days, dayIndex) != template_->ignore_week_days.end();
}

void Season::AddReward(std::shared_ptr<ISeasonReward> reward) {
    if (reward) rewards_.push_back(std::move(reward));
}

// Compares pointers, not ids: two reward objects with equal ids count as different.
bool Season::HasReward(const std::shared_ptr<ISeasonReward>& reward) const {
    return reward && std::ranges::find(rewards_, reward) != rewards_.end();
}

bool SeasonsWarehouse::DoResolveReferences(const Entity& season) {
    if (!season || !rewards_) return true;
    const std::string prefix = season->PrizesPrefix();
    // The prefix may occur anywhere in the id: "week_" matches "week_1" and also "old_week_1". The
    // HasReward test lets this run again after each load without adding a reward twice.
    for (const auto& reward : *rewards_)
        if (reward->Id().find(prefix) != std::string::npos && !season->HasReward(reward)) season->AddReward(reward);
    return true;
}

}  // namespace corebase
