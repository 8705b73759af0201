// The seasons self-test's rebuild of its registries from the product's season
// maps, over the scene's own bindings (its installer), with the maps read
// from a game-data document as the registration's reply fills them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "devtools/selftests/SeasonsSelfTest.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonSystem.h"
#include "liveops/seasons/SeasonsWarehouse.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"

namespace devtools {
namespace {

class SeasonsRebuild : public ::testing::Test {
protected:
    // The order matters: the shared services are bound first, the scene's installer adds its own
    // bindings, and only then can the test object be injected. The model and both registries are
    // resolved from the same container, so the fixture looks at the objects the rebuild works on.
    SeasonsRebuild() {
        container.BindInstance<kernel::IJsonSystem>(json);
        container.BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
        container.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        container.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        DITestSeasonsInstaller().InstallBindings(container);
        test.Inject(container);
        model = container.Resolve<CustomGameStaticModel>();
        seasons = container.Resolve<corebase::IWarehouse<corebase::ISeason>>();
        rewards = container.Resolve<corebase::IWarehouse<corebase::ISeasonReward>>();
    }

    // Fills the bound model in place, so RefreshWarehouses sees the data without the model being
    // handed over.
    void Read(const std::string& document) { ASSERT_TRUE(json->PopulateObject(document, *model).ok()) << document; }

    // Gives an empty list both for an unknown season and for one without rewards. Tests that care
    // about the difference also look the season up themselves.
    std::vector<std::string> RewardsOf(const std::string& seasonId) {
        std::vector<std::string> ids;
        auto season = seasons->Find(std::string_view(seasonId));
        if (season)
            for (const auto& reward : *season) ids.push_back(reward->Id());
        return ids;
    }

    // Keeps the order in which the registry is walked, so comparisons against it check order as
    // well as content.
    template <typename Entity>
    static std::vector<std::string> Ids(const corebase::IWarehouse<Entity>& registry) {
        std::vector<std::string> ids;
        for (const auto& entity : registry) ids.push_back(entity->Id());
        return ids;
    }

    // Declared first, so it is already capturing while the other members and the constructor body
    // run.
    platform::CapturingLogSink log;
    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    kernel::DiContainer container;
    TestSeasonsLoad test;
    std::shared_ptr<CustomGameStaticModel> model;
    std::shared_ptr<corebase::IWarehouse<corebase::ISeason>> seasons;
    std::shared_ptr<corebase::IWarehouse<corebase::ISeasonReward>> rewards;
};

// Two of the three rewards hold the prefix WEEKLY_PRIZE. DAILY_PRIZE_1 stands between them and
// shares position 1 with WEEKLY_PRIZE_1, so choosing by position or by neighbouring entries would
// give a wrong list.
constexpr const char* kTwoRewardsOneOther = R"({
  "_seasons": {"WEEKLY": {"id": "WEEKLY", "prizes_prefix": "WEEKLY_PRIZE", "start": "WEEKLY"}},
  "_seasonRewards": {"WEEKLY_PRIZE_1": {"id": "WEEKLY_PRIZE_1", "position": 1},
                     "DAILY_PRIZE_1": {"id": "DAILY_PRIZE_1", "position": 1},
                     "WEEKLY_PRIZE_2": {"id": "WEEKLY_PRIZE_2", "percent": 10}}})";

TEST_F(SeasonsRebuild, DataWithoutSeasonMapsLeavesBothRegistriesEmpty) {
    // A valid document without either season map: the rebuild has to cope with empty maps and not
    // only with filled ones.
    Read(R"({"resources": {}})");
    test.RefreshWarehouses();
    EXPECT_TRUE(Ids(*seasons).empty());
    EXPECT_TRUE(Ids(*rewards).empty());
}

TEST_F(SeasonsRebuild, ASeasonCollectsEachRewardHoldingItsPrefixOnce) {
    Read(kTwoRewardsOneOther);
    test.RefreshWarehouses();
    // The reward registry takes all three rewards in the order of the document; the prefix only
    // decides which of them a season collects.
    EXPECT_EQ(Ids(*rewards), (std::vector<std::string>{"WEEKLY_PRIZE_1", "DAILY_PRIZE_1", "WEEKLY_PRIZE_2"}));
    EXPECT_EQ(RewardsOf("WEEKLY"), (std::vector<std::string>{"WEEKLY_PRIZE_1", "WEEKLY_PRIZE_2"}));
    auto season = seasons->Find(std::string_view("WEEKLY"));
    ASSERT_TRUE(season);
    EXPECT_EQ(season->Period(), corebase::ESeasonPeriod::WEEKLY);
    // The season refers to the model's own record, not to a copy of it.
    EXPECT_EQ(season->Template(), model->GetSeason("WEEKLY"));
}

TEST_F(SeasonsRebuild, RebuildingTwiceGivesTheRegistriesOfOneRebuildWithNewSeasons) {
    Read(kTwoRewardsOneOther);
    test.RefreshWarehouses();
    // Holding the first season keeps it alive through the second rebuild. Otherwise a new season
    // could be placed at the freed address and the inequality below would mean nothing.
    auto first = seasons->Find(std::string_view("WEEKLY"));
    test.RefreshWarehouses();
    auto second = seasons->Find(std::string_view("WEEKLY"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Three and not six: a rebuild starts from emptied registries. If the old entries were still
    // there, registering the same ids again would bring the "already in warehouse" warning checked
    // below.
    EXPECT_EQ(Ids(*rewards).size(), 3u);
    EXPECT_EQ(RewardsOf("WEEKLY"), (std::vector<std::string>{"WEEKLY_PRIZE_1", "WEEKLY_PRIZE_2"}));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "already in warehouse"));
}

TEST(CustomGameStaticModel, LooksUpBothMapsWithoutReportsAndClearsThemWithTheFramework) {
    platform::CapturingLogSink log;
    CustomGameStaticModel model;
    EXPECT_TRUE(model.Seasons().empty());
    // An unknown id gives null quietly; the check at the end confirms that neither lookup wrote an
    // error.
    EXPECT_EQ(model.GetSeason("NONE"), nullptr);
    EXPECT_EQ(model.GetSeasonReward("NONE"), nullptr);
    model._seasonRewards.insert_or_assign("R", std::make_shared<corebase::SeasonRewardStaticModel>());
    model._seasons.insert_or_assign("S", std::make_shared<CustomSeasonStaticModel>());
    EXPECT_EQ(model.SeasonRewards(), (std::vector<std::string>{"R"}));
    // Both maps have to be emptied here, or seasons of earlier data would survive into the next
    // read.
    model.Clear();
    EXPECT_TRUE(model.Seasons().empty());
    EXPECT_TRUE(model.SeasonRewards().empty());
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace devtools
