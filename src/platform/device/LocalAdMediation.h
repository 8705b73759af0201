#pragma once
// The ad mediation of this machine. It has a rewarded video from the start
// (the availability notice comes `availableAfterSeconds` after Start) unless
// its settings say otherwise.
//
// In a window a shown video is a "video" screen over the game for
// `videoSeconds` (a count-down, taps blocked), then the reward and the close
// notices. Headless, after `headlessSeconds` it answers with `headlessResult`:
// "Rewarded" (rewarded, then closed), "Closed" (closed before the reward) or
// "Failed" (show failed with `failureCode`). The offerwall, when its setting
// makes it available, opens and closes the same way.
//
// Settings asset "LocalAdSettings" (content/settings/LocalAdSettings.json):
//   {"available": true, "availableAfterSeconds": 1, "videoSeconds": 3,
//    "headlessSeconds": 2, "headlessResult": "Rewarded", "failureCode": 509,
//    "offerwallAvailable": false}
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/device/AdMediation.h"
#include "platform/device/DelayedCalls.h"

namespace platform {

class GameObject;
class Label;

struct LocalAdSettings {
    enum class Result { Rewarded, Closed, Failed };

    bool available = true;
    double availableAfterSeconds = 1;
    double videoSeconds = 3;
    double headlessSeconds = 2;
    Result headlessResult = Result::Rewarded;
    int failureCode = 509;
    bool offerwallAvailable = false;

    // The asset's members over the defaults; a member of the wrong kind or an
    // unknown result is logged and keeps its default.
    static LocalAdSettings FromJson(const nlohmann::ordered_json& json);
};

class LocalAdMediation : public IAdMediation {
public:
    // `window`: the frames are shown, so a video is a screen there.
    LocalAdMediation(Engine& engine, LocalAdSettings settings, bool window);
    ~LocalAdMediation() override;

    void Subscribe(IAdMediationListener* listener) override;
    void Unsubscribe(IAdMediationListener* listener) override;
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void Start(const std::string& appKey) override;
    void SetNetworkStateTracking(bool) override {}
    void SetPaused(bool paused) override { paused_ = paused; }
    void SetClientSideRewardCallbacks(bool) override {}
    void SetAdaptersDebug(bool) override {}
    void ValidateIntegration() override {}

    bool IsRewardedVideoAvailable() const override { return available_; }
    // Ignored while a video or the offerwall shows.
    void ShowRewardedVideo() override;
    bool IsOfferwallAvailable() const override { return started_ && settings_.offerwallAvailable; }
    void ShowOfferwall() override;

    bool showing() const { return showing_; }
    const std::string& userId() const { return userId_; }
    // The video screen while it shows (window only).
    GameObject* screen() const { return screen_.Get(); }

private:
    template <typename F>
    void Notify(F&& notice);
    void OpenScreen(const std::string& title);
    void CloseScreen();
    void CountDown(double endsAt);
    void EndVideo(LocalAdSettings::Result result);

    Engine& engine_;
    LocalAdSettings settings_;
    bool window_;
    DelayedCalls calls_;
    std::vector<IAdMediationListener*> listeners_;
    std::string userId_;
    bool started_ = false, available_ = false, showing_ = false, paused_ = false;
    Ref<GameObject> screen_;
    Ref<Label> countdown_;
};

}  // namespace platform
