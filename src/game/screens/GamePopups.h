#pragma once
// The popups that the farm game itself opens (the ones opened from a map tap
// are the selection's). The game screens implement them.
#include <functional>
#include <memory>
#include <string>

namespace quorvanta {

struct IdleEventRewardStaticModel;

// "RatePopup": the app-review prompt.
class IRatePopup {
public:
    static constexpr const char* kMenuName = "RatePopup";
    virtual ~IRatePopup() = default;
    virtual void SetDescriptionText(const std::string& text) = 0;
    // Run when the player accepts.
    std::function<void()> OnAccept;
    virtual void Show() = 0;
};

// "IdleEventNotificationPopup": a live-event reward is ready. Its accept
// button claims it; after the claim the popup hides and the live-event system
// checks rewards again.
class IIdleEventNotificationPopup {
public:
    static constexpr const char* kMenuName = "IdleEventNotificationPopup";
    virtual ~IIdleEventNotificationPopup() = default;
    virtual void SetReward(std::shared_ptr<IdleEventRewardStaticModel> reward) = 0;
    virtual void Show() = 0;
};

// "WelcomeBackPopup": what the farms earned while the player was away, paid
// at start; it offers to multiply it. The start-up task waits until it is no
// longer visible.
class IWelcomeBackPopup {
public:
    static constexpr const char* kMenuName = "WelcomeBackPopup";
    virtual ~IWelcomeBackPopup() = default;
    virtual void SetOldMoney(double money) = 0;
    virtual void SetTimeLapsed(int seconds) = 0;
    virtual void SetMoneyEarned(double money) = 0;
    virtual void Show() = 0;
    virtual bool isVisible() const = 0;
};

// "BirdVideoPopup": a drone's gift offered for watching a video.
class IBirdVideoPopup {
public:
    static constexpr const char* kMenuName = "BirdVideoPopup";
    enum class eGift { GOLD = 0, GEMS = 1 };
    virtual ~IBirdVideoPopup() = default;
    virtual void SetGift(eGift gift, double amount) = 0;
    virtual void Show() = 0;
};

}  // namespace quorvanta
