/*
 * Stands in for the game's popups by logging what they would show. A caller fetches a popup
 * through its getter, hands it data through setters or public fields, then calls Show, which
 * builds one log line from the stored values. The reward popup goes further: its Show claims the
 * reward from the live-event system, so Inject has to run before it for a claim to happen. The map
 * popups share one template that picks at compile time what the line is about.
 */
#include "game/screens/HeadlessGameScreens.h"

#include <sstream>

#include "game/liveevents/IdleEventStaticModel.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmModel.h"
#include "platform/core/Log.h"

namespace quorvanta {

class HeadlessGameScreens::LoggedRatePopup : public IRatePopup {
public:
    void SetDescriptionText(const std::string& text) override { text_ = text; }
    void Show() override { platform::Log::Info(std::string("#SCREENS# would show ") + kMenuName + ": " + text_); }

private:
    std::string text_;
};

class HeadlessGameScreens::LoggedRewardPopup : public IIdleEventNotificationPopup {
public:
    void SetReward(std::shared_ptr<IdleEventRewardStaticModel> reward) override { reward_ = std::move(reward); }
    void Show() override {
        platform::Log::Info(std::string("#SCREENS# would show ") + kMenuName + " for the reward " +
                            (reward_ ? reward_->id : std::string("(none)")));
        // The system is held weakly, so the popup does not keep it alive. Once it is gone, or
        // before Inject or SetReward has supplied its part, Show only logs.
        auto events = events_.lock();
        if (!events || !reward_) return;
        // Whatever the claim's outcome, the rewards are checked again.
        std::weak_ptr<IdleEventSystem> weak = events;
        // Captures the weak pointer, not the locked one, so a claim that ends late cannot prolong
        // the system's life and does nothing once it is gone.
        auto checkAgain = [weak] {
            if (auto e = weak.lock()) e->SetShouldCheckIdleEventRewards(true);
        };
        events->ClaimEventReward(reward_, checkAgain, checkAgain);
    }
    std::weak_ptr<IdleEventSystem> events_;

private:
    std::shared_ptr<IdleEventRewardStaticModel> reward_;
};

class HeadlessGameScreens::LoggedBirdPopup : public IBirdVideoPopup {
public:
    void SetGift(eGift gift, double amount) override {
        gift_ = gift;
        amount_ = amount;
    }
    void Show() override {
        std::ostringstream text;
        // The default stream format keeps six significant digits: an amount of 1234567 is logged
        // as 1.23457e+06.
        text << "#SCREENS# would show " << kMenuName << " offering " << (gift_ == eGift::GEMS ? "gems " : "gold ")
             << amount_;
        platform::Log::Info(text.str());
    }

private:
    eGift gift_ = eGift::GOLD;
    double amount_ = 0;
};

class HeadlessGameScreens::LoggedWelcomeBackPopup : public IWelcomeBackPopup {
public:
    void SetOldMoney(double money) override { oldMoney_ = money; }
    void SetTimeLapsed(int seconds) override { seconds_ = seconds; }
    void SetMoneyEarned(double money) override { earned_ = money; }
    void Show() override {
        std::ostringstream text;
        // Fixed notation keeps large sums out of exponent form: 1234567 is logged as 1234567.00.
        text.setf(std::ios::fixed);
        text.precision(2);
        text << "#SCREENS# would show " << kMenuName << ": " << earned_ << " earned in " << seconds_
             << " s away (money before " << oldMoney_ << ")";
        platform::Log::Info(text.str());
    }
    bool isVisible() const override { return false; }

private:
    double oldMoney_ = 0, earned_ = 0;
    int seconds_ = 0;
};

namespace {

// "#SCREENS# would show <menu name>", with the farm or the slot it is about.
template <typename Popup>
class LoggedMapPopup : public Popup {
public:
#if defined(__clang__)
#pragma clang diagnostic push
// Overrides only for the popups that have a farm to set.
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    // Overrides the virtual where Popup declares one and is a plain extra method elsewhere, hence
    // no override keyword. Only the address is kept, so the farm must still exist at the next
    // Show.
    void SetFarmModel(FarmModel& farm) { farm_ = &farm; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    void Show() override {
        std::string line = std::string("#SCREENS# would show ") + Popup::kMenuName;
        FarmModel* farm = farm_;
        // The evolution popup carries its farm in a public field, which replaces farm_ here even
        // when it is null.
        if constexpr (requires { this->farmModel; }) farm = this->farmModel;
        // The buy popup has a slot number instead of a farm: slot 3 ends the line with "for the
        // farm slot 3". Where no farm was set, as for the silos, the line stops after the menu
        // name.
        if constexpr (requires { this->_farmTypeIndex; })
            line += " for the farm slot " + std::to_string(this->_farmTypeIndex);
        else if (farm)
            line += " for the farm " + std::to_string(farm->id());
        platform::Log::Info(line);
    }

protected:
    FarmModel* farm_ = nullptr;
};

// For the popups whose interface demands SetFarmModel; the override keyword makes the compiler
// reject it if that signature changes.
template <typename Popup>
class LoggedFarmPopup : public LoggedMapPopup<Popup> {
public:
    void SetFarmModel(FarmModel& farm) override { this->farm_ = &farm; }
};

}  // namespace

// Held by value in one block, so the popups' addresses stay the same as long as the screens exist.
struct HeadlessGameScreens::MapPopups {
    LoggedFarmPopup<IResearchPopup> research;
    LoggedMapPopup<IEvolutionPopup> evolution;
    LoggedMapPopup<IBuyFarmPopup> buyFarm;
    LoggedFarmPopup<IShippingDepotPopup> shippingDepot;
    LoggedFarmPopup<ICropPopup> crop;
    LoggedMapPopup<ISilosPopup> silos;
    LoggedMapPopup<IPrestigePopup> prestige;
};

HeadlessGameScreens::HeadlessGameScreens()
    : rate_(std::make_unique<LoggedRatePopup>()),
      reward_(std::make_unique<LoggedRewardPopup>()),
      bird_(std::make_unique<LoggedBirdPopup>()),
      welcomeBack_(std::make_unique<LoggedWelcomeBackPopup>()),
      map_(std::make_unique<MapPopups>()) {}

// Defined here, where the nested popup types are complete: unique_ptr cannot delete them from the
// header, which only declares them.
HeadlessGameScreens::~HeadlessGameScreens() = default;

void HeadlessGameScreens::Inject(kernel::DiContainer& container) {
    reward_->events_ = container.TryResolve<IdleEventSystem>();
}

// These getters lend pointers that stay owned by this object. Repeated calls return the same
// popup, so values set earlier remain until they are set again.
IRatePopup* HeadlessGameScreens::GetRatePopup() { return rate_.get(); }
IIdleEventNotificationPopup* HeadlessGameScreens::GetIdleEventNotificationPopup() { return reward_.get(); }
IBirdVideoPopup* HeadlessGameScreens::GetBirdVideoPopup() { return bird_.get(); }
IWelcomeBackPopup* HeadlessGameScreens::GetWelcomeBackPopup() { return welcomeBack_.get(); }
IResearchPopup* HeadlessGameScreens::GetResearchPopup() { return &map_->research; }
IEvolutionPopup* HeadlessGameScreens::GetEvolutionPopup() { return &map_->evolution; }
IBuyFarmPopup* HeadlessGameScreens::GetBuyFarmPopup() { return &map_->buyFarm; }
IShippingDepotPopup* HeadlessGameScreens::GetShippingDepotPopup() { return &map_->shippingDepot; }
ICropPopup* HeadlessGameScreens::GetCropPopup() { return &map_->crop; }
ISilosPopup* HeadlessGameScreens::GetSilosPopup() { return &map_->silos; }
IPrestigePopup* HeadlessGameScreens::GetPrestigePopup() { return &map_->prestige; }

}  // namespace quorvanta
