/*
 * Checks that the ranking installer binds one controller under both its class and its interface,
 * how that controller behaves while no service answers, and how a ranking model reads its entries
 * from JSON.
 */
#include "liveops/DIRankingInstaller.h"

#include <gtest/gtest.h>

#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonSystem.h"
#include "platform/core/Log.h"

using namespace corebase;

TEST(DIRankingInstallerTest, TheContractAndTheGamesControllerAreOneInstanceMadeAtStart) {
    kernel::DiContainer container;
    Game::DIRankingInstaller().InstallBindings(container);
    container.Start();
    auto controller = container.Resolve<Game::RankingController>();
    EXPECT_EQ(container.Resolve<IRankingController>().get(), static_cast<IRankingController*>(controller.get()));

    platform::CapturingLogSink log;
    // Nothing has been loaded for "elo", so the ranking counts as expired and there is none to
    // return.
    EXPECT_TRUE(controller->IsRankingExpired("elo"));
    EXPECT_EQ(controller->GetRanking("elo"), nullptr);
    int errors = 0;
    controller->RefreshRanking("elo", [] { FAIL() << "no service answers yet"; }, [&] { ++errors; });
    // Null actions must be accepted. The count of 1 below comes from the first call alone, and it
    // is read straight away, so the error action has to run before RefreshRanking returns.
    controller->RefreshRanking("elo", nullptr, nullptr);
    EXPECT_EQ(errors, 1);
}

TEST(RankingModelTest, ARankingReadsItsEntriesInOrderAndRefusesAnIndexOutsideThem) {
    kernel::JsonSystem json;
    auto ranking = json.DeserializeObject<RankingModel>(
        R"({"ranking":[{"id_user":"U1","nick":"Ann","ranking_score":30},{"id_user":"U2","nick":"Bo","ranking_score":20}],
            "position":2,"score":20})");
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->GetRankingCount(), 2);
    EXPECT_EQ(ranking->GetRankingItem(0).Id(), "U1");
    EXPECT_EQ(ranking->position(), 2);
    ranking->set_position(1);
    EXPECT_EQ(ranking->position(), 1);
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end. A
    // negative index must throw as well.
    EXPECT_THROW(ranking->GetRankingItem(2), std::out_of_range);
    EXPECT_THROW(ranking->GetRankingItem(-1), std::out_of_range);
}
