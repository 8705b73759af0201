/*
 * Checks the local ad mediation, which plays out videos and an offerwall on engine time. Make
 * builds one from settings and subscribes the fixture's Notices, which turns each callback into a
 * word, and Seconds steps the frames that let time pass. The tests then compare the words and
 * their order. The window flag decides whether a video appears as a screen or is only timed.
 */
#include "platform/device/LocalAdMediation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace {

using platform::LocalAdMediation;
using platform::LocalAdSettings;

// Writes the notices it hears as words.
struct Notices : platform::IAdMediationListener {
    std::vector<std::string> heard;
    void OnRewardedVideoOpened() override { heard.push_back("opened"); }
    void OnRewardedVideoClosed() override { heard.push_back("closed"); }
    void OnRewardedVideoRewarded() override { heard.push_back("rewarded"); }
    void OnRewardedVideoAvailabilityChanged(bool a) override { heard.push_back(a ? "available" : "unavailable"); }
    void OnRewardedVideoShowFailed(int code) override { heard.push_back("failed " + std::to_string(code)); }
    void OnOfferwallOpened() override { heard.push_back("offerwall opened"); }
    void OnOfferwallClosed() override { heard.push_back("offerwall closed"); }
};

class LocalAdMediationTest : public testsupport::EngineFixture {
protected:
    LocalAdMediationTest() { engine.CreateScene("Game"); engine.SetActiveScene(engine.GetSceneByName("Game")); }
    // Turns seconds into frames at 60 a second. The 0.5 rounds to the nearest frame, so a product
    // just under a whole number loses none: 1.9 s is 114 frames.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    std::unique_ptr<LocalAdMediation> Make(LocalAdSettings s, bool window) {
        auto m = std::make_unique<LocalAdMediation>(engine, s, window);
        // Subscribed before Start, so no notice from starting up can be missed.
        m->Subscribe(&notices);
        m->Start("key");
        return m;
    }
    Notices notices;
};

}  // namespace

TEST_F(LocalAdMediationTest, HeadlessAVideoAnswersAfterTheSetDelayWithTheSetResult) {
    struct Case {
        const char* result;
        std::vector<std::string> heard;
    } cases[] = {
        {"Rewarded", {"available", "opened", "rewarded", "closed"}},
        {"Closed", {"available", "opened", "closed"}},
        {"Failed", {"available", "failed 509"}},
    };
    for (const auto& c : cases) {
        // The cases share one listener, so the words of the previous case are cleared.
        notices.heard.clear();
        auto settings = LocalAdSettings::FromJson({{"headlessSeconds", 2}, {"headlessResult", c.result}});
        auto ads = Make(settings, false);
        // Starting does not make a video available at once; that takes some engine time.
        EXPECT_FALSE(ads->IsRewardedVideoAvailable());
        Seconds(1);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable()) << c.result;
        ads->ShowRewardedVideo();
        ads->ShowRewardedVideo();  // ignored while showing
        // The delay is set to 2 s: after 1.9 s the video still runs, and after 2.1 s it is over.
        // The second show call neither restarts the time nor adds another "opened".
        Seconds(1.9);
        EXPECT_TRUE(ads->showing());
        Seconds(0.2);
        EXPECT_FALSE(ads->showing());
        EXPECT_EQ(notices.heard, c.heard) << c.result;
        EXPECT_EQ(ads->screen(), nullptr) << "headless shows nothing";
    }
}

TEST_F(LocalAdMediationTest, InAWindowAVideoIsAScreenForAFewSecondsAndEndsRewarded) {
    // The headless result is set to Failed on purpose: in a window it has no say, and the video
    // still ends rewarded.
    auto ads = Make(LocalAdSettings::FromJson({{"videoSeconds", 3}, {"headlessResult", "Failed"}}), true);
    Seconds(1);
    ads->ShowRewardedVideo();
    Step();
    ASSERT_NE(ads->screen(), nullptr);
    auto* countdown = ads->screen()->FindChild("Countdown")->GetComponent<platform::Label>();
    EXPECT_EQ(countdown->text, "3 s");
    Seconds(1.5);
    // About 1.5 s are left and the label says 2, as a started second counts as a whole one.
    EXPECT_EQ(countdown->text, "2 s");
    EXPECT_EQ(ads->screen()->FindChild("Title")->GetComponent<platform::Label>()->text, "Rewarded video");
    // Brings the total to about 3.1 s, just past the 3 s of the video.
    Seconds(1.6);
    EXPECT_EQ(ads->screen(), nullptr);
    EXPECT_EQ(notices.heard, (std::vector<std::string>{"available", "opened", "rewarded", "closed"}));
}

TEST_F(LocalAdMediationTest, WithoutAVideoAShowFailsAndTheOfferwallFollowsItsSetting) {
    auto ads = Make(LocalAdSettings::FromJson({{"available", false}, {"offerwallAvailable", true}}), false);
    Seconds(2);
    ads->ShowRewardedVideo();
    Step();
    // No "available" comes first, since the settings switch videos off; the failure code is the
    // only notice.
    EXPECT_EQ(notices.heard, (std::vector<std::string>{"failed 509"}));
    EXPECT_TRUE(ads->IsOfferwallAvailable());
    ads->ShowOfferwall();
    // Unsubscribed straight after the show call, so the offerwall's opening and closing go unheard
    // and the count stays at the one failure.
    ads->Unsubscribe(&notices);
    Seconds(3);
    EXPECT_EQ(notices.heard.size(), 1u) << "an unsubscribed listener hears nothing more";
}

TEST_F(LocalAdMediationTest, SettingsOfTheWrongKindKeepTheirDefaults) {
    // Text stands where a number belongs, and "Maybe" is no known result. Each keeps its default
    // and logs an error, while the valid failure code beside them is still taken.
    auto s = LocalAdSettings::FromJson({{"videoSeconds", "long"}, {"headlessResult", "Maybe"}, {"failureCode", 520}});
    EXPECT_EQ(s.videoSeconds, 3);
    EXPECT_EQ(s.headlessResult, LocalAdSettings::Result::Rewarded);
    EXPECT_EQ(s.failureCode, 520);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"videoSeconds\" is not of its kind"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"headlessResult\" Maybe is none of"));
}
