#pragma once
// The rewarded-video service the screens and the game ask: prepare a video,
// show one for a placement ("bird_video", "welcome_back", "boost"), and
// whether one is ready. It keeps a daily cap of watched videos and an on/off
// switch from the static configuration (`video_ads_enabled`,
// `max_daily_video_ads`), chooses among the scene's ad providers in the order
// the configuration names (`video_ad_providers_order`), and reports each step
// to analytics.
//
// A show that is refused (switch off, cap, no provider able to start) calls
// back false at once; a started video calls back later, true when it was
// watched and rewarded. A show asked for while a video plays is dropped: its
// callback never runs, and the playing video reports the rest of its records
// under the newer placement. A preload replaced by a newer one is answered
// false.
//
// The watched count lives in the preferences ("VideoAdSystem_watchedVideos",
// reset date "VideoAdSystem_lastWatchedVideosResetDate", Unix seconds). It
// starts again from 0 only at start-up (Initialize) on a new server day (UTC):
// a game left running over midnight goes on counting against the old day.
//
//   {"type": "VideoAdSystem", "adProviders": ["Kernel/VideoAds"]}
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/IGameStaticModel.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/device/PreferenceStore.h"
#include "services/VideoAdProvider.h"

namespace server {
class ServerTimeController;
class UserModel;
}  // namespace server

namespace services {

class VideoAdSystem : public platform::Component, public kernel::IInjectable {
public:
    using Done = std::function<void(bool)>;
    using Action = std::function<void()>;

    static constexpr const char* kWatchedVideos = "VideoAdSystem_watchedVideos";
    static constexpr const char* kLastResetDate = "VideoAdSystem_lastWatchedVideosResetDate";

    // Scene slots; an empty slot is skipped.
    std::vector<platform::Ref<VideoAdProvider>> adProviders;

    std::shared_ptr<server::UserModel> userModel;
    std::shared_ptr<corebase::IGameStaticModel> gameStaticModel;
    std::shared_ptr<server::ServerTimeController> serverTime;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    std::shared_ptr<platform::IPreferenceStore> preferences;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    // Once, from the start-up task: daily reset, provider order, providers set up.
    void Initialize();
    // The three requests of the screens and the game (virtual for their tests' stand-ins).
    // `done` (may be empty) gets true when a provider has a video ready,
    // false when preloading is refused or no provider has one.
    virtual void PreloadVideo(Done done);
    // `done` (may be empty) gets true only when a video was watched to the end and rewarded.
    virtual void ShowVideo(const std::string& context, Done done);
    // False at the daily cap; otherwise true when any provider has a video
    // ready (the on/off switch is not looked at).
    virtual bool IsVideoAvailable();
    bool IsMaxWatchedVideosReached();
    bool ShowOfferwall(Action opened, Action closed);
    bool IsOfferwallAvailable();

    // The provider callbacks.
    void OnVideoReceived();
    void OnVideoNotReceived();
    void OnVideoFinishes(const std::string& providerName, bool rewarded);
    void OnVideoCanceled();
    void OnVideoFailed();
    void OnOfferwallOpened();
    void OnOfferwallClosed();

    const std::vector<EProvider>& providersOrder() const { return _adProvidersOrder; }
    bool showingVideo() const { return _showingVideo; }
    const std::string& context() const { return _context; }
    int watchedVideos() const;

private:
    const corebase::ConfigurationStaticModel* Configuration() const;
    bool VideoAdsEnabled() const;
    // Starts the count again when the server's day is not the stored reset day.
    void ResetWatchedVideosOnNewDay();
    void Send(kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION action, const std::string& zone = {},
              const std::string& provider = {});
    std::vector<VideoAdProvider*> Providers() const;
    void OfferwallVisit(const char* what, const char* recordName, const Action& action);
    template <typename F>
    bool FirstInOrder(F&& ask) const;

    Done _onVideoReceivedAction;
    Done _onVideoShownAction;
    Action _onOferwallOpenedAction;
    Action _onOferwallClosedAction;
    int _adProviderReplies = 0;
    bool _adProviderTracked = false;
    std::string _context;
    bool _showingVideo = false;
    std::vector<EProvider> _adProvidersOrder;
    size_t slots_ = 0;
};

}  // namespace services
