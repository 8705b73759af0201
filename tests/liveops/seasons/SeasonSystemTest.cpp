#include "liveops/seasons/SeasonSystem.h"

#include <gtest/gtest.h>

#include "kernel/ITimeProvider.h"
#include "liveops/seasons/SeasonsWarehouse.h"

using namespace corebase;

namespace {

constexpr int64_t kDay = 86400;

// Time is narrowed to 32 bits, so now must stay below 2147483648 seconds, which falls in January
// 2038. The dates used here are in 2024.
struct FixedTime : kernel::ITimeProvider {
    int64_t now = 0;
    int32_t Time() const override { return static_cast<int32_t>(now); }
};

// A ranking controller holding fixed rankings.
struct Rankings : IRankingController {
    std::map<std::string, std::shared_ptr<RankingModel>> held;
    std::shared_ptr<IRankingModel> GetRanking(const std::string& id) override {
        // Looked up with find because operator[] would add an empty ranking under the unknown
        // name.
        auto it = held.find(id);
        return it == held.end() ? nullptr : it->second;
    }
    bool IsRankingExpired(const std::string&) override { return false; }
    // Does nothing and runs neither action, so a test that waited for a refresh to finish would
    // wait in vain.
    void RefreshRanking(const std::string&, Action, Action) override {}
    // Entries U0, U1, ... with the scores given.
    void Hold(const std::string& id, std::vector<int> scores) {
        auto ranking = std::make_shared<RankingModel>();
        for (size_t i = 0; i < scores.size(); ++i) {
            std::string user = "U";  // appended, not "U" + ...: GCC 12 at -O3 warns falsely on that
            user += std::to_string(i);
            ranking->ranking.push_back({user, "N", scores[i]});
        }
        held[id] = ranking;
    }
};

class SeasonSystemTest : public ::testing::Test {
protected:
    // Builds, registers and resolves a season in one step, so that it is ready for the system. It
    // collects the rewards known at that moment; one added later needs another
    // ResolveAllReferences.
    std::shared_ptr<ISeason> AddSeason(const std::string& id, const std::string& period, int preSeason,
                                       std::vector<std::string> rankingNames = {"elo"}, std::string prefix = "") {
        auto record = std::make_shared<SeasonStaticModel>();
        record->id = id;
        record->start = period;
        record->pre_season_duration = preSeason;
        record->ranking_names = std::move(rankingNames);
        // An empty prefix is replaced by the id and an underscore, so season "S" collects
        // "S_BAND". A truly empty prefix can therefore be set only on the record afterwards.
        record->prizes_prefix = prefix.empty() ? id + "_" : prefix;
        auto season = SeasonFactory().Create();
        season->AssociateWith(record);
        season->SetId(id);
        seasons->Register(id, season);
        seasons->ResolveAllReferences();
        return season;
    }
    // A criterion of 0 is switched off, and a reward with all four at 0 matches nobody. Rewards
    // are tried in the order they are added here, so the order of these calls is part of a test.
    std::shared_ptr<ISeasonReward> AddReward(const std::string& id, int minElo, int maxElo, int position, int percent) {
        auto record = std::make_shared<SeasonRewardStaticModel>();
        record->id = id;
        record->min_elo = minElo;
        record->max_elo = maxElo;
        record->position = position;
        record->percent = percent;
        auto reward = SeasonRewardFactory().Create();
        reward->AssociateWith(record);
        reward->SetId(id);
        rewards->Register(id, reward);
        return reward;
    }
    std::string Chosen(const std::string& user, const std::string& ranking, const std::string& season) {
        // SelectReward gives a null pointer when no reward fits; it becomes "none" so that the
        // tables can compare plain texts.
        auto reward = system.SelectReward(user, ranking, season);
        return reward ? reward->Id() : "none";
    }

    // Members are built in the order they are declared: the seasons need the rewards, and the
    // system needs the seasons, rankings and clock. Moving the system up would hand it empty
    // pointers.
    std::shared_ptr<SeasonRewardsWarehouse> rewards = std::make_shared<SeasonRewardsWarehouse>();
    std::shared_ptr<SeasonsWarehouse> seasons = std::make_shared<SeasonsWarehouse>(rewards);
    std::shared_ptr<Rankings> rankings = std::make_shared<Rankings>();
    std::shared_ptr<FixedTime> clock = std::make_shared<FixedTime>();
    SeasonSystem system{seasons, rankings, clock};
};

// 2024-02-29 (a Thursday of a leap year) and neighbours, as Unix days.
constexpr int64_t kFeb29 = 19782;

}  // namespace

TEST(SeasonPeriodTest, PeriodsStartAndEndOnCalendarBoundariesInUtc) {
    struct Case {
        const char* what;
        ESeasonPeriod period;
        int64_t now, start, end;
    };
    // Weeks begin on Monday: 29 February less 3 days is Monday the 26th, and plus 4 is Monday 4
    // March. An end is also the start of the next period, so Sunday at 23:59:59 still belongs to
    // the old week, while Monday at midnight opens the new one.
    const Case cases[] = {
        {"a day, mid-afternoon", ESeasonPeriod::DAILY, kFeb29 * kDay + 15 * 3600, kFeb29 * kDay, (kFeb29 + 1) * kDay},
        {"a day, at midnight", ESeasonPeriod::DAILY, kFeb29 * kDay, kFeb29 * kDay, (kFeb29 + 1) * kDay},
        {"a week, on its Thursday", ESeasonPeriod::WEEKLY, kFeb29 * kDay + 60, (kFeb29 - 3) * kDay,
         (kFeb29 + 4) * kDay},
        {"a week, on its Sunday", ESeasonPeriod::WEEKLY, (kFeb29 + 3) * kDay + 86399, (kFeb29 - 3) * kDay,
         (kFeb29 + 4) * kDay},
        {"a week, on its Monday", ESeasonPeriod::WEEKLY, (kFeb29 + 4) * kDay, (kFeb29 + 4) * kDay,
         (kFeb29 + 11) * kDay},
        {"February of a leap year", ESeasonPeriod::MONTHLY, kFeb29 * kDay + 5, (kFeb29 - 28) * kDay,
         (kFeb29 + 1) * kDay},
        {"December into January", ESeasonPeriod::MONTHLY, 1703980800 /* 2023-12-31 */, 1701388800, 1704067200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeasonSystem::PeriodStart(c.period, c.now), c.start) << c.what;
        EXPECT_EQ(SeasonSystem::PeriodEnd(c.period, c.now), c.end) << c.what;
    }
}

TEST_F(SeasonSystemTest, TheSeasonFollowsThePeriodOfTheServerClockWithItsPreSeasonFirst) {
    AddSeason("MONTH", "monthly", 3600);
    clock->now = (kFeb29 - 28) * kDay + 1800;  // 1 February 00:30
    // The flag says whether the pre-season counts. February 2024 has 29 days, and without its
    // first hour the season proper is 3600 seconds shorter.
    EXPECT_EQ(system.CalculateDuration("MONTH", true), 29 * kDay);
    EXPECT_EQ(system.CalculateDuration("MONTH", false), 29 * kDay - 3600);
    EXPECT_EQ(system.CalculatePreSeasonDuration("MONTH"), 3600);
    EXPECT_FALSE(system.HasStarted("MONTH"));
    EXPECT_TRUE(system.IsPreSeason("MONTH"));
    EXPECT_EQ(system.CalculatePreSeasonSecondsRemaining("MONTH"), 1800);
    EXPECT_EQ(system.CalculateSecondsElapsed("MONTH", true), 1800);
    // The clock is now at 01:00, exactly when the pre-season ends. That instant already belongs to
    // the season proper.
    clock->now += 1800;
    EXPECT_TRUE(system.HasStarted("MONTH"));
    EXPECT_FALSE(system.IsPreSeason("MONTH"));
    EXPECT_EQ(system.CalculatePreSeasonSecondsRemaining("MONTH"), 0);
    clock->now += kDay;
    EXPECT_EQ(system.CalculatePreSeasonSecondsRemaining("MONTH"), 0) << "stays 0";
    // It is 2 February, 01:00, so 28 days less one hour remain: 2415600 seconds up to midnight on
    // 1 March.
    EXPECT_EQ(system.CalculateSecondsRemaining("MONTH"), (kFeb29 + 1) * kDay - clock->now);
    EXPECT_FALSE(system.HasFinished("MONTH"));
    EXPECT_EQ(system.GetFirstNotFinishedSeason()->Id(), "MONTH");
    // Unknown seasons answer nothing.
    EXPECT_FALSE(system.HasFinished("NONE"));
    // An unknown season has neither started nor finished, so a false HasFinished alone does not
    // mean that a season is running.
    EXPECT_FALSE(system.HasStarted("NONE"));
    EXPECT_EQ(system.CalculateDuration("NONE", true), 0);
    EXPECT_TRUE(system.SelectRewards("U0", "NONE").empty());
}

TEST_F(SeasonSystemTest, ModesAndPeriodsParseByNameInAnyOfThreeCasesWithDefaults) {
    // Unknown and empty names fall back to DAILY without an error, so a misspelt period gives a
    // season of one day.
    const std::pair<const char*, ESeasonPeriod> periods[] = {
        {"WEEKLY", ESeasonPeriod::WEEKLY}, {"monthly", ESeasonPeriod::MONTHLY}, {"Weekly", ESeasonPeriod::WEEKLY},
        {"yearly", ESeasonPeriod::DAILY},
        {"", ESeasonPeriod::DAILY}};
    for (const auto& [text, period] : periods) {
        auto record = std::make_shared<SeasonStaticModel>();
        record->start = text;
        // The enumerator's name mixes cases, so turning this text wholly into upper or lower case
        // cannot produce it, and the mode falls back to Synchronous. A period's name is all upper
        // case, which is why "monthly" works.
        record->mode = "asynchronous";
        Season season;
        season.AssociateWith(record);
        EXPECT_EQ(season.Period(), period) << text;
        EXPECT_EQ(season.Mode(), ESeasonMode::Synchronous) << "neither as written nor in one case";
    }
    auto record = std::make_shared<SeasonStaticModel>();
    record->mode = "Asynchronous";
    record->ignore_week_days = {0, 6};
    Season season;
    season.AssociateWith(record);
    EXPECT_EQ(season.Mode(), ESeasonMode::Asynchronous);
    EXPECT_TRUE(season.IsWeekDayIgnored(6));
    EXPECT_FALSE(season.IsWeekDayIgnored(1));
    // The record names no rankings, and an index outside the list gives an empty text instead of
    // throwing.
    EXPECT_EQ(season.GetRankingName(0), "");
}

TEST_F(SeasonSystemTest, SeasonsCollectTheRewardsOfTheirPrefixOnce) {
    auto first = AddReward("S_A", 0, 0, 1, 0);
    AddReward("OTHER", 0, 0, 1, 0);
    auto season = AddSeason("S", "DAILY", 0, {"elo"}, "S_");
    // AddSeason has already resolved once. This second pass meets the same reward again and must
    // not add it twice.
    seasons->ResolveAllReferences();
    EXPECT_EQ(season->RewardCount(), 1);
    EXPECT_TRUE(season->HasReward(first));
    EXPECT_FALSE(season->HasReward(nullptr));
    season->AddReward(nullptr);
    EXPECT_EQ(season->RewardCount(), 1);
    // An empty prefix passed here turns into "ALL_", which matches neither reward. The record is
    // therefore changed through Template and the references are resolved again.
    auto all = AddSeason("ALL", "DAILY", 0, {"elo"}, "");
    all->Template()->prizes_prefix = "";
    seasons->ResolveAllReferences();
    EXPECT_EQ(all->RewardCount(), 2) << "an empty prefix takes every reward";
    // What is absent reads differently by kind: "none" for a resource name, 0 for an amount and an
    // empty text for an item name. A caller cannot use one test for them all.
    EXPECT_EQ(first->GetResourceName(3), "none");
    EXPECT_EQ(first->GetResourceAmount(0), 0);
    EXPECT_EQ(first->GetItemName(0), "");
}

TEST_F(SeasonSystemTest, TheRewardIsTheFirstWhoseCriterionThePlayersEntryMeets) {
    // This reward stands first on purpose: if zeros counted as met, it would win each case below.
    AddReward("S_NEVER", 0, 0, 0, 0);
    AddReward("S_BAND", 1000, 1500, 0, 0);
    AddReward("S_PODIUM", 0, 0, 3, 0);
    AddReward("S_TENTH", 0, 0, 0, 10);
    AddSeason("S", "WEEKLY", 0);
    // Places 1-11 with scores; U0 1500 is out of the band, U1 1000 in it.
    rankings->Hold("elo", {1500, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    // The band includes 1000 but not 1500, so U0 falls through to the podium, while U1 takes the
    // band although second place would also earn the podium. U2 is third and just makes it. U3 is
    // fourth and 3 / 10 = 30 % down the list, beyond the tenth. U99 has no entry.
    const std::pair<const char*, const char*> cases[] = {
        {"U0", "S_PODIUM"}, {"U1", "S_BAND"}, {"U2", "S_PODIUM"}, {"U3", "none"}, {"U99", "none"}};
    for (const auto& [user, reward] : cases) EXPECT_EQ(Chosen(user, "elo", "S"), reward) << user;
    EXPECT_EQ(Chosen("U0", "missing", "S"), "none");
}

TEST_F(SeasonSystemTest, PercentagesAreOfTheRankingsLengthAndASingleEntryMatchesNone) {
    AddReward("P_TENTH", 0, 0, 0, 10);
    // The middle ranking name is empty and is skipped, which is why SelectRewards later returns
    // two results for three names.
    AddSeason("P", "DAILY", 0, {"A", "", "B"});
    // A player's share is the number of entries ahead divided by the length less one, so eleven
    // entries give a divisor of ten. Equal scores show that the place decides, not the score.
    rankings->Hold("A", std::vector<int>(11, 50));
    rankings->Hold("B", {50});
    EXPECT_EQ(Chosen("U1", "A", "P"), "P_TENTH");  // 1 / 10 = 10 %
    EXPECT_EQ(Chosen("U2", "A", "P"), "none");     // 20 %
    EXPECT_EQ(Chosen("U0", "B", "P"), "none");     // 0 / 0
    auto both = system.SelectRewards("U1", "P");
    ASSERT_EQ(both.size(), 2u) << "one result per named ranking";
    EXPECT_EQ(both[0]->Id(), "P_TENTH");
    // U1 has no entry in B. The null pointer keeps that ranking's slot, so results stay in line
    // with the names that are not empty; callers must check each one.
    EXPECT_EQ(both[1], nullptr);
}
