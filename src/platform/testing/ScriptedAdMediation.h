#pragma once
// An ad mediation service for tests. Availability is set by the test
// (SetAvailable also delivers the notice on the next frame); a shown video
// answers `outcome` after `answerSeconds` of unscaled time: opened at once
// (unless it fails), then rewarded and closed, closed only, the show failure
// with `failureCode`, or nothing at all. Every call is recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/AdMediation.h"
#include "platform/device/DelayedCalls.h"

namespace platform {

class ScriptedAdMediation : public IAdMediation {
public:
    enum class Outcome { Rewarded, Closed, Failed, Silent };

    explicit ScriptedAdMediation(Engine& engine) : calls_(engine) {}

    void Subscribe(IAdMediationListener* l) override {
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void Unsubscribe(IAdMediationListener* l) override {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
    }
    void SetUserId(const std::string& id) override { userId = id; }
    void Start(const std::string& key) override {
        appKey = key;
        ++starts;
    }
    void SetNetworkStateTracking(bool on) override { networkTracking = on; }
    void SetPaused(bool p) override { pauses.push_back(p); }
    void SetClientSideRewardCallbacks(bool on) override { clientSideRewards = on; }
    void SetAdaptersDebug(bool on) override { adaptersDebug = on; }
    void ValidateIntegration() override { ++validations; }

    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo() override {
        ++shows;
        const Outcome o = outcome;
        if (o == Outcome::Silent) return;
        if (o != Outcome::Failed) Later(0, [](IAdMediationListener& l) { l.OnRewardedVideoOpened(); });
        calls_.Post(answerSeconds, [this, o] {
            if (o == Outcome::Rewarded) Each([](IAdMediationListener& l) { l.OnRewardedVideoRewarded(); });
            if (o == Outcome::Failed)
                Each([this](IAdMediationListener& l) { l.OnRewardedVideoShowFailed(failureCode); });
            else
                Each([](IAdMediationListener& l) { l.OnRewardedVideoClosed(); });
        });
    }
    bool IsOfferwallAvailable() const override { return offerwallAvailable; }
    void ShowOfferwall() override {
        ++offerwalls;
        Later(0, [](IAdMediationListener& l) { l.OnOfferwallOpened(); });
        Later(answerSeconds, [](IAdMediationListener& l) { l.OnOfferwallClosed(); });
    }

    // Sets availability; the notice reaches the listeners on the next frame.
    void SetAvailable(bool value) {
        available = value;
        Later(0, [value](IAdMediationListener& l) { l.OnRewardedVideoAvailabilityChanged(value); });
    }

    bool available = false;
    bool offerwallAvailable = false;
    Outcome outcome = Outcome::Rewarded;
    double answerSeconds = 0;
    int failureCode = 520;
    std::vector<IAdMediationListener*> listeners;
    std::string userId, appKey;
    int starts = 0, shows = 0, offerwalls = 0, validations = 0;
    bool networkTracking = false, clientSideRewards = false, adaptersDebug = false;
    std::vector<bool> pauses;

private:
    template <typename F>
    void Each(F notice) {
        const auto now = listeners;
        for (auto* l : now)
            if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) notice(*l);
    }
    template <typename F>
    void Later(double seconds, F notice) {
        calls_.Post(seconds, [this, notice] { Each(notice); });
    }
    DelayedCalls calls_;
};

}  // namespace platform
