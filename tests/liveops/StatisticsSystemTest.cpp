/*
 * Checks reading and adding to player statistics, and loading the list of statistic keys from a
 * settings file. The provider is resolved from the container over a player state with three
 * records, one of which is also registered in the warehouse. The two places are kept apart on
 * purpose, since a statistic must work from either.
 */
#include "liveops/statistics/StatisticsSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QuestsRig.h"
#include "TestSupport.h"
#include "liveops/statistics/StatisticsSettings.h"

using namespace liveopstest;

namespace {

class StatisticsSystemTest : public QuestsRig {
protected:
    void SetUp() override {
        LoadDynamic(R"({"statistics": {
            "kills": {"id": "kills", "int_value": 0},
            "rank": {"id": "rank", "int_value": 3, "string_value": "Gold"},
            "loose": {"id": "loose", "int_value": 42}}})");
        // Registers "kills" around the player state's own record, so a change through the
        // warehouse shows there too. "rank" and "loose" stay out of the warehouse.
        statistics->Register("kills", std::make_shared<corebase::Statistic>(dynamicModel->GetStatistic("kills")));
        corebase::DIStatisticsSystemInstaller().InstallBindings(container);
        system = container.Resolve<corebase::IStatisticsProvider>();
    }
    std::shared_ptr<corebase::IStatisticsProvider> system;
};

}  // namespace

// 0 + 5 gives 5, and the -3 is accepted with true but leaves the 5 as it was. A true result
// therefore means that the statistic was found, not that its value changed.
TEST_F(StatisticsSystemTest, AddingNeverLowersACounterAndChangesThePlayerState) {
    EXPECT_TRUE(system->AddProgress("kills", 5));
    EXPECT_TRUE(system->AddProgress("kills", -3));
    EXPECT_EQ(system->GetProgressValue("kills", -1), 5);
    EXPECT_EQ(dynamicModel->GetStatistic("kills")->int_value, 5);
    // Only in the player state: read and changed there, never registered.
    EXPECT_TRUE(system->AddProgress("loose", 1));
    EXPECT_EQ(system->GetProgressValue("loose", 0), 43);
    EXPECT_FALSE(statistics->Find(std::string_view("loose")));
}

TEST_F(StatisticsSystemTest, AnUnknownStatisticAnswersTheDefaultAndAddingToItFails) {
    EXPECT_EQ(system->GetProgressValue("ghost", 7), 7);
    EXPECT_EQ(system->GetProgressMessage("ghost", "none"), "none");
    EXPECT_EQ(system->GetProgressValueAsString("ghost", "-"), "-");
    EXPECT_FALSE(system->AddProgress("ghost", 1));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Stats# No statistic found with id ghost. Make sure it's being created by the server"));
}

TEST_F(StatisticsSystemTest, TheTextFormFallsBackToTheNumberButTheMessageDoesNot) {
    EXPECT_EQ(system->GetProgressMessage("rank", ""), "Gold");
    // The default "x" is for an unknown statistic. "loose" exists without a text, so its empty
    // message is returned as it is.
    EXPECT_EQ(system->GetProgressMessage("loose", "x"), "");
    EXPECT_EQ(dynamicModel->GetStatistic("loose")->GetStringValue(), "42");
    EXPECT_EQ(dynamicModel->GetStatistic("rank")->GetStringValue(), "Gold");
}

TEST(StatisticsSettingsTest, TheAssetGivesItsKeysAndAMissingOneNone) {
    const auto root = std::filesystem::temp_directory_path() / "statistics_settings_test";
    std::filesystem::create_directories(root / "settings");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load reads it.
    std::ofstream(root / "settings" / "StatisticsSettings.json") << R"({"keys": ["kills", "rank"]})";
    platform::CapturingLogSink log;
    EXPECT_EQ(corebase::StatisticsSettings::Load(root.string(), "StatisticsSettings")->keys,
              (std::vector<std::string>{"kills", "rank"}));
    // A missing asset still gives an object, with no keys, so the result can be used without a
    // null check.
    EXPECT_TRUE(corebase::StatisticsSettings::Load(root.string(), "Missing")->keys.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "#Stats# The settings asset 'Missing' cannot be read"));
    std::filesystem::remove_all(root);
    EXPECT_TRUE(corebase::StatisticsSettings::Load(testsupport::ContentRoot(), "StatisticsSettings"));  // shipped
}
