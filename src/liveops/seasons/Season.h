#pragma once
// One recurring season over its designer record: its mode, its period
// (daily, weekly or monthly), the rankings it rewards by and the rewards it
// collected from the rewards registry (see SeasonsWarehouse).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/SeasonStaticModel.h"
#include "liveops/seasons/SeasonReward.h"
#include "platform/core/EnumNames.h"
#include "presentation/mvc/IModel.h"

namespace corebase {

enum class ESeasonMode { Synchronous = 0, Asynchronous = 1 };
enum class ESeasonPeriod { DAILY = 0, WEEKLY = 1, MONTHLY = 2 };

class ISeason : public presentation::IModel {
public:
    using Rewards = std::vector<std::shared_ptr<ISeasonReward>>;

    virtual std::shared_ptr<SeasonStaticModel> Template() const = 0;
    virtual void AssociateWith(std::shared_ptr<SeasonStaticModel> definition) = 0;
    virtual ESeasonMode Mode() const = 0;
    virtual bool ReduceEloOnRestart() const = 0;
    virtual std::string PrizesPrefix() const = 0;
    virtual ESeasonPeriod Period() const = 0;
    virtual std::string MessagesLanguageKey() const = 0;
    virtual bool DeleteRankingOnRestart() const = 0;
    virtual int RestartBaseElo() const = 0;
    virtual float RestartEloFactor() const = 0;
    virtual int RankingsCount() const = 0;
    // Empty out of range.
    virtual std::string GetRankingName(int index) const = 0;
    virtual bool IsWeekDayIgnored(int dayIndex) const = 0;
    // A null reward is ignored.
    virtual void AddReward(std::shared_ptr<ISeasonReward> reward) = 0;
    virtual bool HasReward(const std::shared_ptr<ISeasonReward>& reward) const = 0;
    virtual int RewardCount() const = 0;
    virtual int PreSeasonDuration() const = 0;
    // The rewards in the order they were added.
    virtual const Rewards& rewards() const = 0;

    Rewards::const_iterator begin() const { return rewards().begin(); }
    Rewards::const_iterator end() const { return rewards().end(); }
};

class Season : public ISeason {
public:
    std::string Id() const override { return id_; }
    void SetId(std::string id) override { id_ = std::move(id); }
    std::shared_ptr<SeasonStaticModel> Template() const override { return template_; }
    // Also reads the mode (default Synchronous) and the period (default DAILY)
    // by their names: as written, then in upper case, then in lower case.
    void AssociateWith(std::shared_ptr<SeasonStaticModel> definition) override;
    ESeasonMode Mode() const override { return mode_; }
    bool ReduceEloOnRestart() const override { return template_ && template_->elo_reduction; }
    std::string PrizesPrefix() const override { return template_ ? template_->prizes_prefix : std::string(); }
    ESeasonPeriod Period() const override { return period_; }
    std::string MessagesLanguageKey() const override { return template_ ? template_->language_key : std::string(); }
    bool DeleteRankingOnRestart() const override { return template_ && template_->delete_ranking; }
    int RestartBaseElo() const override { return template_ ? template_->elo_base : 0; }
    float RestartEloFactor() const override { return template_ ? template_->elo_reduce : 0.0f; }
    int RankingsCount() const override;
    std::string GetRankingName(int index) const override;
    bool IsWeekDayIgnored(int dayIndex) const override;
    void AddReward(std::shared_ptr<ISeasonReward> reward) override;
    bool HasReward(const std::shared_ptr<ISeasonReward>& reward) const override;
    int RewardCount() const override { return static_cast<int>(rewards_.size()); }
    int PreSeasonDuration() const override { return template_ ? template_->pre_season_duration : 0; }
    const Rewards& rewards() const override { return rewards_; }

private:
    std::string id_;
    std::shared_ptr<SeasonStaticModel> template_;
    ESeasonMode mode_ = ESeasonMode::Synchronous;
    ESeasonPeriod period_ = ESeasonPeriod::DAILY;
    Rewards rewards_;
};

// Makes an empty season; the caller associates it with its record.
class SeasonFactory {
public:
    virtual ~SeasonFactory() = default;
    virtual std::shared_ptr<ISeason> Create() const { return std::make_shared<Season>(); }
};

}  // namespace corebase

template <>
struct platform::EnumNames<corebase::ESeasonMode> {
    static constexpr std::array<std::string_view, 2> names{"Synchronous", "Asynchronous"};
};
template <>
struct platform::EnumNames<corebase::ESeasonPeriod> {
    static constexpr std::array<std::string_view, 3> names{"DAILY", "WEEKLY", "MONTHLY"};
};
