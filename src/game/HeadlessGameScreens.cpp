/*
 * Replaces the popups with versions that draw nothing: each keeps the last content it was given
 * and writes it to the log when shown. The constructor makes one popup of each kind, and the
 * getters hand out the same one at each call. Content therefore stays from one use to the next
 * until it is set again.
 */
#include "game/HeadlessGameScreens.h"

#include <sstream>

#include "game/IdleEventStaticModel.h"
#include "platform/Log.h"

namespace quorvanta {

class HeadlessGameScreens::LoggedRatePopup : public RatePopup {
public:
    void SetDescriptionText(const std::string& text) override { text_ = text; }
    void Show() override { platform::Log::Info(std::string("#SCREENS# would show ") + kMenuName + ": " + text_); }

private:
    std::string text_;
};

class HeadlessGameScreens::LoggedRewardPopup : public IdleEventNotificationPopup {
public:
    void SetReward(std::shared_ptr<IdleEventRewardStaticModel> reward) override { reward_ = std::move(reward); }
    void Show() override {
        // A popup shown without a reward logs "(none)" instead of reading a null pointer.
        platform::Log::Info(std::string("#SCREENS# would show ") + kMenuName + " for the reward " +
                            (reward_ ? reward_->id : std::string("(none)")));
    }

private:
    std::shared_ptr<IdleEventRewardStaticModel> reward_;
};

class HeadlessGameScreens::LoggedBirdPopup : public BirdVideoPopup {
public:
    void SetGift(eGift gift, double amount) override {
        gift_ = gift;
        amount_ = amount;
    }
    void Show() override {
        std::ostringstream text;
        // Any gift other than GEMS is logged as gold.
        text << "#SCREENS# would show " << kMenuName << " offering " << (gift_ == eGift::GEMS ? "gems " : "gold ")
             << amount_;
        platform::Log::Info(text.str());
    }

private:
    // Until SetGift is called, Show logs an offer of gold 0.
    eGift gift_ = eGift::GOLD;
    double amount_ = 0;
};

HeadlessGameScreens::HeadlessGameScreens()
    : rate_(std::make_unique<LoggedRatePopup>()),
      reward_(std::make_unique<LoggedRewardPopup>()),
      bird_(std::make_unique<LoggedBirdPopup>()) {}

// Defaulted here, where the nested popup classes are complete, as a unique_ptr to them needs for
// deletion.
HeadlessGameScreens::~HeadlessGameScreens() = default;

// The pointers stay owned by this object, so callers must not delete them or keep them beyond its
// life.
RatePopup* HeadlessGameScreens::GetRatePopup() { return rate_.get(); }
IdleEventNotificationPopup* HeadlessGameScreens::GetIdleEventNotificationPopup() { return reward_.get(); }
BirdVideoPopup* HeadlessGameScreens::GetBirdVideoPopup() { return bird_.get(); }

}  // namespace quorvanta
