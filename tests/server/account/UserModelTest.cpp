/*
 * Checks how a user account takes in successive JSON replies: resources merge by name into the
 * existing observables, a null is tolerated, and client-side flags stay out of both reading and
 * writing.
 */
#include "server/account/UserModel.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

using server::UserModel;

TEST(UserModelTest, ResourcesMergeByNameAndKeepTheirObservers) {
    kernel::JsonSystem json;
    UserModel account;
    ASSERT_TRUE(json.PopulateObject(R"({"resources":{"gems":10,"gold":5}})", account).ok());
    std::vector<int> seen;
    // Subscribing reports the current value at once, which puts 10 in the list before the second
    // reply adds 3.
    auto subscription = account.resources().at("gems").Subscribe([&](const int& v) { seen.push_back(v); });
    ASSERT_TRUE(json.PopulateObject(R"({"resources":{"gems":3},"live_event_reward_time":null,"isOffline":true})", account)
                    .ok());
    // The second reply does not mention gold, so its amount stays.
    EXPECT_EQ(account.ResourceAmount("gold"), 5);
    EXPECT_EQ(seen, (std::vector<int>{10, 3}));
    EXPECT_FALSE(account.isOffline);  // a client flag, never read from a reply
    EXPECT_EQ(account.ResourceAmount("unknown"), 0);
    std::string text = json.SerializeObject(account);
    EXPECT_EQ(text.find("isOffline"), std::string::npos);
    EXPECT_NE(text.find(R"("resources":{"gems":3,"gold":5})"), std::string::npos);
    EXPECT_FALSE(account.IsUserModelLinked());
}
