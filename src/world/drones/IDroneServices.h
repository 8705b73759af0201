#pragma once
// What the bonus drones need beyond the farm game: whether the account is
// online and a rewarded video is ready, the analytics record of a skipped
// gold drone, the prize screens (the main screen's gift widget and the
// "BirdVideoPopup") and the server's gem prize ("/User/DroneKill").
#include <functional>

namespace quorvanta {

class IDroneServices {
public:
    enum class eGift { GOLD = 0, GEMS = 1 };

    virtual ~IDroneServices() = default;
    virtual bool IsOffline() const = 0;
    virtual bool IsVideoAvailable() const = 0;
    // A VideoAdEvent with action GoldBirdFail (no zone, no provider).
    virtual void ReportGoldBirdFail() = 0;
    // The main screen's gift widget shows the money just paid.
    virtual void ShowBirdGiftWidget(double money) = 0;
    // "BirdVideoPopup" offers the gift for watching a video.
    virtual void ShowBirdVideoPopup(eGift gift, double amount) = 0;
    // Sends "/User/DroneKill"; one of the two runs when it ends (on a later frame).
    virtual void CallDroneKill(std::function<void(int prizeGems)> onOk, std::function<void()> onFail) = 0;
};

}  // namespace quorvanta
