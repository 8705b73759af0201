/*
 * Checks how the ranking controller caches the rankings that server replies bring and when it
 * calls them expired. The fixture installs the controller with default settings, and Receive sends
 * a refresh and answers it at once with the JSON given. Tests then read the cache through
 * GetRanking and IsRankingExpired, some of them on a clock they move by hand. Such a test must
 * install its clock before the first Receive, so that arrival and later checks use the same time.
 * The last test reads a ranking model straight from JSON, without a controller.
 */
#include "liveops/ranking/RankingController.h"

#include <gtest/gtest.h>

#include "../QuestsRig.h"
#include "kernel/json/JsonSystem.h"
#include "liveops/ranking/DIRankingInstaller.h"
#include "server/calls/AccountCalls.h"

using namespace corebase;

namespace {

// The controller as the installer binds it, over calls the test answers, on a
// real-time clock the test moves.
class RankingControllerTest : public liveopstest::QuestsRig {
protected:
    void SetUp() override {
        // The container gets the same settings object the fixture keeps, which is how a test can
        // read the duration in force. It is bound before the container starts and the controller
        // is resolved.
        container.BindInstance(rankingSettings);
        Game::DIRankingInstaller().InstallBindings(container);
        Keep<server::CallRefreshRanking>();
        container.Start();
        controller = container.Resolve<Game::RankingController>();
    }
    std::shared_ptr<Game::RankingController> Bound() { return container.Resolve<Game::RankingController>(); }
    // A refresh answered with these rankings ({"A": {...}, ...}).
    void Receive(const std::string& rankings) {
        // The name passed here does not decide what is stored: the cache is filled under the names
        // in the reply, so "ignored" never has to appear in it.
        controller->RefreshRanking("ignored", [] {}, [] { FAIL() << "answered OK"; });
        Answer(engineCalls->calls.size() - 1, R"({"result": 1, "rankingData": {"rankings": )" + rankings + "}}");
    }

    // In seconds. It has an effect only in tests that hand it to SetRealTimeSource.
    double now = 100;
    std::shared_ptr<RankingSettings> rankingSettings = std::make_shared<RankingSettings>();
    std::shared_ptr<Game::RankingController> controller;
};

// The body of one ranking without its name, so that a test can place it under "A", "B" or both.
const char* kTwo = R"({"ranking": [{"id_user": "U1", "nick": "Ann", "ranking_score": 30},
                                    {"id_user": "U2", "nick": "Bo", "ranking_score": 20}], "position": 2, "score": 20})";

}  // namespace

TEST_F(RankingControllerTest, TheContractIsTheGamesControllerMadeAtStart) {
    // Both lookups must give one object; with two, code that holds the interface would read a
    // different cache from the one the refresh fills.
    EXPECT_EQ(container.Resolve<IRankingController>().get(), static_cast<IRankingController*>(controller.get()));
    EXPECT_EQ(rankingSettings->expirationDuration, 1800.0f);
}

// Absence shows in two ways: expired, so a caller that checks for expiry learns that it has to
// refresh, and a null pointer, which has to be tested before use.
TEST_F(RankingControllerTest, ARankingNeverReceivedIsExpiredAndAbsent) {
    EXPECT_TRUE(controller->IsRankingExpired("A"));
    EXPECT_EQ(controller->GetRanking("A"), nullptr);
}

TEST_F(RankingControllerTest, AReceivedRankingIsCachedUntilItsDurationHasPassed) {
    // The lambda reads the field each time it is called, so setting now is enough to move the
    // clock. It is installed before Receive so that the arrival is stamped at 100.
    engine.SetRealTimeSource([this] { return now; });
    Receive(std::string(R"({"A": )") + kTwo + "}");
    ASSERT_EQ(engineCalls->calls.back()->command(), "/User/RefreshRanking");
    EXPECT_EQ(Sent(0, "session"), "S-1");
    auto a = controller->GetRanking("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetRankingCount(), 2);
    EXPECT_EQ(a->GetRankingItem(1).ranking_score, 20);
    EXPECT_EQ(a->position(), 2);
    // The limit itself counts as expired: with 1800 seconds allowed, a ranking that arrived at 100
    // is still good at 1899.9 and expired at 1900.
    const struct {
        double after;
        bool expired;
    } cases[] = {{0, false}, {1799.9, false}, {1800, true}, {4000, true}};
    const double start = now;
    for (const auto& c : cases) {
        // Each time is counted from the start, not from the case before, so the cases do not
        // depend on their order.
        now = start + c.after;
        EXPECT_EQ(controller->IsRankingExpired("A"), c.expired) << c.after << " s later";
    }
}

TEST_F(RankingControllerTest, AReplyReplacesOnlyTheRankingsItNames) {
    engine.SetRealTimeSource([this] { return now; });
    Receive(std::string(R"({"A": )") + kTwo + R"(, "B": )" + kTwo + "}");
    // Kept to compare pointers later: after a reply that names only A, B must still be the very
    // same object.
    auto b = controller->GetRanking("B");
    now += 1000;
    Receive(R"({"A": {"ranking": [{"id_user": "U9", "nick": "Cy", "ranking_score": 5}], "position": 1, "score": 5}})");
    EXPECT_EQ(controller->GetRanking("A")->GetRankingItem(0).Id(), "U9");
    EXPECT_EQ(controller->GetRanking("A")->GetRankingCount(), 1) << "a fresh object, not a merge into the old one";
    EXPECT_EQ(controller->GetRanking("B"), b);
    // The clock now stands at 2000. B arrived at 100 and A again at 1100, so each ranking must
    // carry its own arrival time.
    now += 900;  // 1900 s after B arrived, 900 s after A
    EXPECT_FALSE(controller->IsRankingExpired("A"));
    EXPECT_TRUE(controller->IsRankingExpired("B"));
}

TEST_F(RankingControllerTest, AFailedRefreshKeepsTheCacheAndRunsTheErrorAction) {
    Receive(std::string(R"({"A": )") + kTwo + "}");
    int errors = 0, successes = 0;
    controller->RefreshRanking("A", [&] { ++successes; }, [&] { ++errors; });
    // This refresh passes no actions, so its failure must pass without one to run. That leaves the
    // count at one error, from the refresh before it.
    controller->RefreshRanking("A", nullptr, nullptr);
    // Receive used call 0, so the two refreshes that fail are calls 1 and 2.
    Answer(1, R"({"result": 2, "errorCode": 4})");
    Answer(2, R"({"result": 2, "errorCode": 4})");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(controller->GetRanking("A")->GetRankingCount(), 2);
    EXPECT_FALSE(controller->IsRankingExpired("A"));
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
    // With two entries the valid indexes are 0 and 1. The index just past the end and a negative
    // one both throw; neither is clamped or answered with an empty entry.
    EXPECT_THROW(ranking->GetRankingItem(2), std::out_of_range);
    EXPECT_THROW(ranking->GetRankingItem(-1), std::out_of_range);
}
