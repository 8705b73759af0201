/*
 * Derives season periods from the server clock and picks the rewards a player's ranking entry
 * earns. No period is stored: queries look up the season by id, read the clock and work from
 * Current, which combines PeriodStart, PeriodEnd and the pre-season length. SelectRewards runs
 * SelectReward for the season's rankings, using what the ranking controller already holds; nothing
 * here requests a refresh.
 */
#include "liveops/seasons/SeasonSystem.h"

#include "kernel/ITimeProvider.h"
#include "kernel/di/DiContainer.h"

namespace corebase {

namespace {

constexpr int64_t kDay = 86400;

// Rounds down where C++ division rounds toward zero, so times before 1970 land on the right day:
// -1 / 86400 gives -1 here, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last; January and February thus belong
    // to the previous year.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // The term (153 * month + 2) / 5 gives the days before a month counted from March as 0: April
    // is 1, giving 155 / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
    // 1970-01-01 the sum is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil without the day of the month, which the callers don't need. Day 0 gives
// day 306 of the March-based year, month index 10, hence January, and the year is raised from 1969
// to 1970.
void CivilFromDays(int64_t z, int64_t& y, int64_t& m) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

}  // namespace

SeasonSystem::SeasonSystem(std::shared_ptr<IWarehouse<ISeason>> seasons, std::shared_ptr<IRankingController> rankings,
                           std::shared_ptr<kernel::ITimeProvider> serverTime)
    : seasons_(std::move(seasons)), rankings_(std::move(rankings)), serverTime_(std::move(serverTime)) {}

SeasonSystem::SeasonSystem(kernel::DiContainer& container)
    : SeasonSystem(container.TryResolve<IWarehouse<ISeason>>(), container.TryResolve<IRankingController>(),
                   container.TryResolve<kernel::ITimeProvider>()) {}

int64_t SeasonSystem::PeriodStart(ESeasonPeriod period, int64_t now) {
    const int64_t today = FloorDiv(now, kDay);
    switch (period) {
        case ESeasonPeriod::WEEKLY: {
            // The second modulo keeps the result in 0 to 6 for days before 1970. Day 0 gives 3, so
            // its week starts on day -3, Monday 1969-12-29.
            const int64_t sinceMonday = ((today + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
            return (today - sinceMonday) * kDay;
        }
        case ESeasonPeriod::MONTHLY: {
            int64_t y = 0, m = 0;
            CivilFromDays(today, y, m);
            return DaysFromCivil(y, m, 1) * kDay;
        }
        case ESeasonPeriod::DAILY:
        default:
            return today * kDay;
    }
}

// The end is exclusive: it is the first second of the next period. Months differ in length, so
// their end is computed as the 1st of the following month, with December rolling into the next
// year.
int64_t SeasonSystem::PeriodEnd(ESeasonPeriod period, int64_t now) {
    const int64_t start = PeriodStart(period, now);
    switch (period) {
        case ESeasonPeriod::WEEKLY:
            return start + 7 * kDay;
        case ESeasonPeriod::MONTHLY: {
            int64_t y = 0, m = 0;
            CivilFromDays(FloorDiv(start, kDay), y, m);
            return (m == 12 ? DaysFromCivil(y + 1, 1, 1) : DaysFromCivil(y, m + 1, 1)) * kDay;
        }
        case ESeasonPeriod::DAILY:
        default:
            return start + kDay;
    }
}

// Without a time provider the clock stands at 0, the start of 1970.
int64_t SeasonSystem::Now() const { return serverTime_ ? serverTime_->Time() : 0; }

std::shared_ptr<ISeason> SeasonSystem::Find(const std::string& seasonId) const {
    return seasons_ ? seasons_->Find(std::string_view(seasonId)) : nullptr;
}

// The flag moves only the start. A daily season with a 3600 s pre-season spans 00:00 to 24:00 with
// it and 01:00 to 24:00 without it.
SeasonSystem::Span SeasonSystem::Current(const ISeason& season, bool includePreSeason) const {
    const int64_t now = Now();
    const int64_t start = PeriodStart(season.Period(), now);
    return {includePreSeason ? start : start + season.PreSeasonDuration(), PeriodEnd(season.Period(), now)};
}

std::shared_ptr<ISeason> SeasonSystem::GetFirstNotFinishedSeason() const {
    if (!seasons_) return nullptr;
    for (const auto& season : *seasons_)
        if (!HasFinished(season->Id())) return season;
    return nullptr;
}

bool SeasonSystem::HasFinished(const std::string& seasonId) const {
    auto season = Find(seasonId);
    return season && Now() >= Current(*season, false).end;
}

bool SeasonSystem::HasStarted(const std::string& seasonId) const {
    // The lookup is needed because an unknown season has 0 seconds elapsed, which would pass as
    // started. During the pre-season the value is negative: at 00:30 with a 3600 s pre-season it
    // is -1800.
    return Find(seasonId) && CalculateSecondsElapsed(seasonId, false) >= 0;
}

bool SeasonSystem::IsPreSeason(const std::string& seasonId) const {
    return Find(seasonId) && CalculateSecondsElapsed(seasonId, true) < CalculatePreSeasonDuration(seasonId);
}

int64_t SeasonSystem::CalculateDuration(const std::string& seasonId, bool includePreSeason) const {
    auto season = Find(seasonId);
    if (!season) return 0;
    const Span span = Current(*season, includePreSeason);
    return span.end - span.start;
}

int64_t SeasonSystem::CalculatePreSeasonDuration(const std::string& seasonId) const {
    // Both spans share their end, so the difference is the pre-season alone: 86400 - 82800 = 3600.
    return CalculateDuration(seasonId, true) - CalculateDuration(seasonId, false);
}

int64_t SeasonSystem::CalculateSecondsElapsed(const std::string& seasonId, bool includePreSeason) const {
    auto season = Find(seasonId);
    return season ? Now() - Current(*season, includePreSeason).start : 0;
}

int64_t SeasonSystem::CalculateSecondsRemaining(const std::string& seasonId) const {
    // Amounts to period end minus now. During the pre-season the negative elapsed time adds to the
    // duration: at 00:30 in the example above, 82800 + 1800 = 84600 s until midnight.
    return CalculateDuration(seasonId, false) - CalculateSecondsElapsed(seasonId, false);
}

int64_t SeasonSystem::CalculatePreSeasonSecondsRemaining(const std::string& seasonId) const {
    const int64_t left = CalculatePreSeasonDuration(seasonId) - CalculateSecondsElapsed(seasonId, true);
    return left < 0 ? 0 : left;
}

std::vector<std::shared_ptr<ISeasonReward>> SeasonSystem::SelectRewards(const std::string& userId,
                                                                        const std::string& seasonId) const {
    std::vector<std::shared_ptr<ISeasonReward>> chosen;
    auto season = Find(seasonId);
    if (!season) return chosen;
    for (int i = 0; i < season->RankingsCount(); ++i) {
        const std::string ranking = season->GetRankingName(i);
        // A null is kept for a ranking that earns nothing, so results stay aligned with the
        // non-empty names.
        if (!ranking.empty()) chosen.push_back(SelectReward(userId, ranking, seasonId));
    }
    return chosen;
}

std::shared_ptr<ISeasonReward> SeasonSystem::SelectReward(const std::string& userId, const std::string& rankingId,
                                                          const std::string& seasonId) const {
    auto season = Find(seasonId);
    auto ranking = season && rankings_ ? rankings_->GetRanking(rankingId) : nullptr;
    if (!ranking) return nullptr;
    const int count = ranking->GetRankingCount();
    // Zero-based place of the player's first entry; it stays -1 when the player is not in the
    // ranking, and then no reward passes.
    int index = -1;
    for (int i = 0; i < count && index < 0; ++i)
        if (ranking->GetRankingItem(i).id_user == userId) index = i;
    for (const auto& reward : *season) {
        bool passes = false;
        // One criterion decides per reward: elo band first, then place, then percentage. A single
        // positive bound is enough for a band, so 0 to 1000 counts as one. A reward with none of
        // the three set never passes.
        if (reward->MinElo() > 0 || reward->MaxElo() > 0) {
            if (index < 0) continue;
            const int score = ranking->GetRankingItem(index).ranking_score;
            // The upper bound is excluded so that adjacent bands don't overlap: with 1000-1200 and
            // 1200-1400, a score of 1200 falls in the second.
            passes = score >= reward->MinElo() && score < reward->MaxElo();
        } else if (reward->Position() > 0) {
            // A position covers every place down to it: 3 accepts indexes 0, 1 and 2.
            passes = index >= 0 && index <= reward->Position() - 1;
        } else if (reward->Percentage() > 0) {
            if (index < 0) continue;
            // The first entry is at 0 % and the last at 100 %. Among 11 entries, index 1 is at 10
            // % and index 2 at 20 %, so a reward for 10 % goes to the top two.
            const float percent = static_cast<float>(index) / static_cast<float>(count - 1) * 100.0f;
            passes = percent <= static_cast<float>(reward->Percentage());  // 0 / 0 is no number: never
        }
        // The first match wins, so the order in which the season collected its rewards matters: a
        // reward for place 1 has to precede one for place 10 to be reached.
        if (passes) return reward;
    }
    return nullptr;
}

}  // namespace corebase
