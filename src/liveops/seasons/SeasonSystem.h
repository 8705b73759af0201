#pragma once
// The current period of each season, by the server's clock (whole UTC
// seconds): a daily season runs from today's 00:00 to tomorrow's, a weekly
// one from the latest Monday 00:00 for seven days, a monthly one from the 1st
// 00:00 to the next month's 1st; its pre-season is the first
// `pre_season_duration` seconds of the period. The reward a player earns in a
// ranking is the season's first reward whose criterion the player's entry
// meets: elo band [min, max), place, or percentage of the ranking.
//
//   if (!seasons->HasFinished("WEEKLY_1") && !seasons->IsPreSeason("WEEKLY_1"))
//       ShowCountdown(seasons->CalculateSecondsRemaining("WEEKLY_1"));
//   for (auto reward : seasons->SelectRewards(userId, "WEEKLY_1")) ...
//
// Season ids that are not registered give false, 0, null or nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/IWarehouse.h"
#include "kernel/di/Installer.h"
#include "liveops/IRankingController.h"
#include "liveops/seasons/Season.h"

namespace kernel {
class ITimeProvider;
}

namespace corebase {

class SeasonSystem {
public:
    SeasonSystem(std::shared_ptr<IWarehouse<ISeason>> seasons, std::shared_ptr<IRankingController> rankings,
                 std::shared_ptr<kernel::ITimeProvider> serverTime);
    explicit SeasonSystem(kernel::DiContainer& container);

    void Initialize() {}
    std::shared_ptr<ISeason> GetFirstNotFinishedSeason() const;
    bool HasFinished(const std::string& seasonId) const;
    bool HasStarted(const std::string& seasonId) const;
    bool IsPreSeason(const std::string& seasonId) const;
    int64_t CalculateDuration(const std::string& seasonId, bool includePreSeason) const;
    int64_t CalculatePreSeasonDuration(const std::string& seasonId) const;
    int64_t CalculateSecondsElapsed(const std::string& seasonId, bool includePreSeason) const;
    int64_t CalculateSecondsRemaining(const std::string& seasonId) const;
    int64_t CalculatePreSeasonSecondsRemaining(const std::string& seasonId) const;
    // One result (possibly null) per non-empty ranking name of the season, in order.
    std::vector<std::shared_ptr<ISeasonReward>> SelectRewards(const std::string& userId,
                                                              const std::string& seasonId) const;
    std::shared_ptr<ISeasonReward> SelectReward(const std::string& userId, const std::string& rankingId,
                                                const std::string& seasonId) const;

    // The boundaries of the period holding `now` (Unix seconds, UTC).
    static int64_t PeriodStart(ESeasonPeriod period, int64_t now);
    static int64_t PeriodEnd(ESeasonPeriod period, int64_t now);

private:
    struct Span {
        int64_t start = 0, end = 0;
    };
    std::shared_ptr<ISeason> Find(const std::string& seasonId) const;
    Span Current(const ISeason& season, bool includePreSeason) const;
    int64_t Now() const;

    std::shared_ptr<IWarehouse<ISeason>> seasons_;
    std::shared_ptr<IRankingController> rankings_;
    std::shared_ptr<kernel::ITimeProvider> serverTime_;
};

}  // namespace corebase
