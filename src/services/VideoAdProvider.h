#pragma once
// The ad providers the rewarded-video service chooses among: their kinds (as
// the configuration names them), the mediation network's error codes, the
// provider contract and the scene component every provider derives from.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/di/Lifecycle.h"
#include "platform/scene/Component.h"

namespace services {

enum class EProvider { None = -1, YondraAds = 0, CharBoost, Flurry, AdColony, SuperSonic, IronSource, MaxServiceId };

// "IronSource"; empty for a value outside the kinds.
std::string_view ProviderName(EProvider provider);
// The kind named by the exact text, else by its upper-case, else its
// lower-case form; `fallback` when none is a name ("ironsource" names none).
EProvider ToProvider(std::string_view text, EProvider fallback);

namespace video {

enum class EError {
    VideoNotLoaded = -1,
    ServerResponseFailed = 510,
    NoAdsToShow = 509,
    NoInternetConnection = 520,
    PlacementCapReached = 524,
    DailyCapReached = 526,
};

// The code's name ("NoAdsToShow"), or its number for a code outside the list.
std::string ErrorName(int code);

}  // namespace video

class IVideoAdProvider : public kernel::IInitializable, public kernel::IDisposable {
public:
    virtual EProvider AdProvider() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual bool IsVideoAvailable() = 0;
    virtual void PreloadVideo() = 0;
    // True when the provider started showing a video.
    virtual bool ShowVideo() = 0;
};

class VideoAdProvider : public platform::Component, public IVideoAdProvider {
public:
    using Action = std::function<void()>;
    using FinishedAction = std::function<void(const std::string& providerName, bool rewarded)>;

    EProvider AdProvider() const override { return adProvider_; }
    void SetCallbacks(Action onVideoReceived, Action onVideoNotReceived, FinishedAction onVideoFinished,
                      Action onVideoCanceled, Action onVideoPlaybackFailed, Action onOfferwallOpened,
                      Action onOfferwallClosed);

    void SetUserId(const std::string& userId) override { userId_ = userId; }
    bool IsVideoAvailable() override { return _isVideoAvailable; }
    virtual void SetVideoAvailable(bool available) { _isVideoAvailable = available; }
    void Initialize() override {}
    void Dispose() override {}
    void PreloadVideo() override {}
    bool ShowVideo() override { return false; }
    virtual bool ShowOfferWall() { return false; }
    virtual bool IsOfferwallAvailable() { return false; }

protected:
    // Each runs its callback when one is set.
    void VideoReceived() const { Run(OnVideoReceivedAction); }
    void VideoNotReceived() const { Run(OnVideoNotReceivedAction); }
    void VideoFinished(const std::string& providerName, bool rewarded) const {
        if (OnVideoFinishedAction) OnVideoFinishedAction(providerName, rewarded);
    }
    void VideoCanceled() const { Run(OnVideoCanceledAction); }
    void VideoPlaybackFailed() const { Run(OnVideoPlaybackFailed); }
    void OfferwallOpened() const { Run(OnOfferwallOpened); }
    void OfferwallClosed() const { Run(OnOfferwallClosed); }

    EProvider adProvider_ = EProvider::None;
    std::string userId_;
    bool _isVideoAvailable = false;

private:
    static void Run(const Action& a) {
        if (a) a();
    }
    Action OnVideoReceivedAction, OnVideoNotReceivedAction;
    FinishedAction OnVideoFinishedAction;
    Action OnVideoCanceledAction, OnVideoPlaybackFailed, OnOfferwallOpened, OnOfferwallClosed;
};

}  // namespace services
