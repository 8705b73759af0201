/*
 * Turns the ad network's notices into analytics records, bus events and calls on the base
 * provider. Inject collects the dependencies, then Initialize subscribes and starts the network. A
 * show runs from ShowVideo through the opened, rewarded and closed notices, and _isVideoRewarded
 * carries the reward to the closing one. Refused shows meet in HandleError, whether this class or
 * the network refused them.
 */
#include "services/IronSourceVideoProvider.h"

#include <vector>

#include "platform/core/Log.h"
#include "server/account/UserModel.h"
#include "services/VideoEvents.h"

namespace services {
namespace {

void Info(const std::string& line) { platform::Log::Info("#Video# IronSource: " + line); }

}  // namespace

// Any of these may stay null, so the other methods test each pointer before using it.
void IronSourceVideoProvider::Inject(kernel::DiContainer& container) {
    _settings = container.TryResolve<IronSourceSettings>();
    _userModel = container.TryResolve<server::UserModel>("localplayer");
    _analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    _messageBus = container.TryResolve<kernel::IMessageBus>();
    mediation = container.TryResolve<platform::IAdMediation>();
}

void IronSourceVideoProvider::Initialize() {
    Info("initializing...");
    adProvider_ = EProvider::IronSource;
    if (!mediation) {
        platform::Log::Error("#Video# IronSource: no ad network is bound; no video can be shown");
        return;
    }
    // Subscribing comes before Start so that notices sent during start-up are heard. The flag
    // below is set only once a subscription exists, and it tells Dispose whether there is one to
    // remove.
    mediation->Subscribe(this);
    initialized_ = true;
    mediation->SetClientSideRewardCallbacks(true);
    if (isDebugBuild) {
        mediation->SetAdaptersDebug(true);
        mediation->ValidateIntegration();
    }
    // Without a local player model the id held in userId_ is sent instead.
    mediation->SetUserId(_userModel ? _userModel->id_user : userId_);
    mediation->Start(_settings ? _settings->gameId() : std::string());
    mediation->SetNetworkStateTracking(true);
    Info("initialized.");
}

void IronSourceVideoProvider::Dispose() {
    Info("disposing...");
    if (mediation && initialized_) mediation->Unsubscribe(this);
    initialized_ = false;
    Info("disposed.");
}

// The subscription holds a pointer to this object, so it must be gone before the object is. After
// an explicit Dispose the flag is false and nothing is undone twice.
void IronSourceVideoProvider::OnDestroy() {
    if (initialized_) Dispose();
    VideoAdProvider::OnDestroy();
}

bool IronSourceVideoProvider::IsVideoAvailable() {
    // Either the last availability notice or a direct question to the network is enough.
    return _isVideoAvailable || (mediation && mediation->IsRewardedVideoAvailable());
}

void IronSourceVideoProvider::PreloadVideo() {
    Info("rewarded videos are not preloaded; the network says when one is ready.");
}

bool IronSourceVideoProvider::ShowVideo() {
    if (!mediation || !IsVideoAvailable()) {
        // The failure callbacks run inside this call, before the caller receives false.
        HandleError(static_cast<int>(video::EError::VideoNotLoaded));
        return false;
    }
    // Clears the reward of the previous show; otherwise a video closed early would count as
    // rewarded.
    _isVideoRewarded = false;
    mediation->ShowRewardedVideo();
    return true;
}

bool IronSourceVideoProvider::ShowOfferWall() {
    if (!mediation) return false;
    mediation->ShowOfferwall();
    return mediation->IsOfferwallAvailable();
}

bool IronSourceVideoProvider::IsOfferwallAvailable() { return mediation && mediation->IsOfferwallAvailable(); }

void IronSourceVideoProvider::OnApplicationPause(bool paused) {
    Info(std::string("application ") + (paused ? "paused" : "resumed"));
    if (mediation) mediation->SetPaused(paused);
}

// SendDesign("Video", "Opened") makes a record named "Opened" under "Video", "IronSource",
// "Rewarded Video". The record lives on the stack, so its pointer is good only during SendEvent.
void IronSourceVideoProvider::SendDesign(const char* first, const char* name) {
    if (!_analyticsProvider) return;
    kernel::DesignEvent record(name, std::nullopt, std::vector<std::string>{first, "IronSource", kVideoType});
    _analyticsProvider->SendEvent(&record);
}

void IronSourceVideoProvider::HandleError(int code) {
    kernel::DesignEvent record(video::ErrorName(code), std::nullopt,
                               std::vector<std::string>{"Video", "IronSource", kVideoType, "Failed"});
    if (_messageBus) _messageBus->Notify(FailedVideo{});
    if (_analyticsProvider) _analyticsProvider->SendEvent(&record);
    Info("the video could not be shown: " + video::ErrorName(code));
    VideoPlaybackFailed();
}

void IronSourceVideoProvider::OnRewardedVideoOpened() {
    SendDesign("Video", "Opened");
    StartedVideo event;
    event.type = kVideoType;
    if (_messageBus) _messageBus->Notify(event);
    Info("video opened");
}

void IronSourceVideoProvider::OnRewardedVideoClosed() {
    ClosedVideo event;
    event.type = kVideoType;
    if (_messageBus) _messageBus->Notify(event);
    SendDesign("Video", "Closed");
    Info("video closed");
    // Reports the flag as it stands now: true if the reward notice came since ShowVideo, false if
    // the video closed without one.
    VideoFinished(std::string(ProviderName(adProvider_)), _isVideoRewarded);
}

void IronSourceVideoProvider::OnRewardedVideoRewarded() {
    SendDesign("Video", "Rewarded");
    if (_messageBus) _messageBus->Notify(RewardedVideo{});
    Info("video rewarded");
    _isVideoRewarded = true;
}

void IronSourceVideoProvider::OnRewardedVideoAvailabilityChanged(bool available) {
    // Stored before VideoReceived, so that a listener asking IsVideoAvailable from that callback
    // already gets the new answer.
    _isVideoAvailable = available;
    if (!available) {
        Info("no video available");
        return;
    }
    SendDesign("Videos", "Received");
    Info("video available");
    VideoReceived();
}

void IronSourceVideoProvider::OnRewardedVideoShowFailed(int errorCode) { HandleError(errorCode); }

void IronSourceVideoProvider::OnOfferwallOpened() { OfferwallOpened(); }

void IronSourceVideoProvider::OnOfferwallClosed() {
    platform::Log::Info("#video# native offerwall closed");
    OfferwallClosed();
}

}  // namespace services
