/*
 * Checks that a badge report is translated to an id, passed to the games service and logged with
 * its answer, or dropped when there is no id or no signed-in player.
 */
#include "game/notifications/BadgesDispatcher.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "platform/core/Log.h"

using namespace gametest;

TEST(BadgesDispatcherTest, UnlocksAndIncrementsGoToTheServiceUnderTheBadgesIdAndTheAnswerIsLogged) {
    platform::CapturingLogSink log;
    RecordingGamesService games;
    games.ids["TOMATO_1"] = "ach_tomato_1";
    // One fake plays both parts, the source of ids and the service.
    BadgesDispatcher badges(games, games);
    badges.UnlockAchievement("TOMATO_1");
    games.answer = false;
    // This name has no entry in the fake's ids, and the fake then gives the name itself as the id.
    badges.IncrementAchievement("RESEARCH_AMOUNT", 3, 30);
    EXPECT_EQ(games.unlocked, std::vector<std::string>{"ach_tomato_1"});
    EXPECT_EQ(games.increments, (std::vector<std::pair<std::string, int>>{{"RESEARCH_AMOUNT", 3}}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Test# BadgeTOMATO_1 True"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Test# BadgeRESEARCH_AMOUNT False"));
}

TEST(BadgesDispatcherTest, ReportsAreDroppedWhenSignedOutOrWithoutAnId) {
    RecordingGamesService games;
    games.ids["NO_ID"] = "";
    BadgesDispatcher badges(games, games);
    badges.UnlockAchievement("NO_ID");
    badges.IncrementAchievement("NO_ID", 1, 1);
    // The names below would get an id, so being signed out is the sole reason they are dropped.
    games.signedIn = false;
    badges.UnlockAchievement("TOMATO_1");
    badges.IncrementAchievement("INFINITY_SEEDS", 2, 50);
    EXPECT_TRUE(games.unlocked.empty());
    EXPECT_TRUE(games.increments.empty());
}
