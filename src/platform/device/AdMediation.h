#pragma once
// The ad mediation service (an SDK on a phone), as the game's video provider
// drives it: start it with the application key, say who the player is, ask
// whether a rewarded video is ready, show it, show the offerwall, and hear its
// notices through a listener. Every notice comes later, on the main thread.
//
// A rewarded video runs: opened, (rewarded when watched to the end,) closed;
// or, when it cannot be shown, show failed with the network's error code.
//
// LocalAdMediation (platform/device/LocalAdMediation.h) is the one the game
// runs with on this machine; ScriptedAdMediation (platform/testing) is the
// tests'.
#include <string>

namespace platform {

class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;
    virtual void OnRewardedVideoOpened() {}
    virtual void OnRewardedVideoClosed() {}
    virtual void OnRewardedVideoRewarded() {}
    virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
    virtual void OnRewardedVideoShowFailed(int /*errorCode*/) {}
    virtual void OnOfferwallOpened() {}
    virtual void OnOfferwallClosed() {}
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Notices go to the listeners subscribed when they are delivered.
    virtual void Subscribe(IAdMediationListener* listener) = 0;
    virtual void Unsubscribe(IAdMediationListener* listener) = 0;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Start(const std::string& appKey) = 0;
    virtual void SetNetworkStateTracking(bool on) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Rewards are reported to the client rather than only to a server.
    virtual void SetClientSideRewardCallbacks(bool on) = 0;
    // Development builds: the networks' adapters log, and the integration is checked.
    virtual void SetAdaptersDebug(bool on) = 0;
    virtual void ValidateIntegration() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsOfferwallAvailable() const = 0;
    virtual void ShowOfferwall() = 0;
};

}  // namespace platform
