/*
 * Takes requests for rewarded videos and offerwalls and passes them to the scene's ad providers.
 * Initialize has to run first, since it reads the provider order and connects the callbacks. A
 * preload asks every provider, while a show asks them one at a time until one starts. The outcome
 * returns through the OnVideo methods, which clear the showing flag, send records and call the
 * stored callback; after a finished, cancelled or failed video they also preload the next one.
 */
#include "services/VideoAdSystem.h"

#include "data/ConfigurationStaticModel.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "server/ServerTimeController.h"
#include "server/account/UserModel.h"

namespace services {
namespace {

using VideoAction = kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION;

void Info(const std::string& line) { platform::Log::Info("#Video# " + line); }

// Answers a request once, and forgets it.
void Answer(VideoAdSystem::Done& done, bool value) {
    // The callback is moved out and the member cleared before the call, so a callback that makes a
    // new request can store its own without having it wiped afterwards. A moved-from std::function
    // has no guaranteed state, hence the explicit null.
    if (auto d = std::move(done)) {
        done = nullptr;
        d(value);
    }
}

}  // namespace

void VideoAdSystem::Deserialize(platform::SceneFields& fields) {
    Component::Deserialize(fields);
    fields.Objects("adProviders", [this](std::vector<platform::GameObject*> objects) {
        adProviders.clear();
        // A missing object, or one without a provider, still takes a slot, so positions and the
        // slot count match the scene.
        for (auto* o : objects) adProviders.emplace_back(o ? o->GetComponent<VideoAdProvider>() : nullptr);
    });
}

void VideoAdSystem::Inject(kernel::DiContainer& container) {
    // Any of these may stay null, and the methods check before use: without preferences nothing is
    // counted, without analytics no record is sent.
    userModel = container.TryResolve<server::UserModel>("localplayer");
    gameStaticModel = container.TryResolve<corebase::IGameStaticModel>();
    serverTime = container.TryResolve<server::ServerTimeController>();
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
}

const corebase::ConfigurationStaticModel* VideoAdSystem::Configuration() const {
    return gameStaticModel ? gameStaticModel->GetConfiguration().get() : nullptr;
}

bool VideoAdSystem::VideoAdsEnabled() const {
    const auto* config = Configuration();
    // A missing configuration counts as switched off.
    return config && config->video_ads_enabled;
}

std::vector<VideoAdProvider*> VideoAdSystem::Providers() const {
    std::vector<VideoAdProvider*> out;
    for (const auto& p : adProviders)
        if (auto* provider = p.Get()) out.push_back(provider);
    return out;
}

void VideoAdSystem::Initialize() {
    Info("Video system initializating...");
    ResetWatchedVideosOnNewDay();
    _adProvidersOrder.clear();
    if (const auto* config = Configuration())
        for (const auto& name : config->video_ad_providers_order) {
            // MaxServiceId serves as the mark for an unknown name, because None is itself a valid
            // name. Unknown names are dropped; if none remain, ShowVideo falls back to scene
            // order, but the offerwall finds no provider.
            EProvider kind = ToProvider(name, EProvider::MaxServiceId);
            if (kind != EProvider::MaxServiceId) _adProvidersOrder.push_back(kind);
        }
    slots_ = adProviders.size();
    const std::string userId = userModel ? userModel->id_user : std::string();
    for (auto* provider : Providers()) {
        provider->SetUserId(userId);
        // Connected before the provider's own Initialize, so a report made during it is not lost.
        // The lambdas hold a bare `this`, so this system must outlive any call to them.
        provider->SetCallbacks([this] { OnVideoReceived(); }, [this] { OnVideoNotReceived(); },
                               [this](const std::string& name, bool rewarded) { OnVideoFinishes(name, rewarded); },
                               [this] { OnVideoCanceled(); }, [this] { OnVideoFailed(); },
                               [this] { OnOfferwallOpened(); }, [this] { OnOfferwallClosed(); });
        provider->Initialize();
    }
    Info("Video system initialization DONE.");
}

void VideoAdSystem::ResetWatchedVideosOnNewDay() {
    // Before the first login the clock has no server time to compare with.
    if (!preferences || !serverTime || serverTime->ServerReferenceTime() <= 0) return;
    const int64_t now = serverTime->GetServerTimestamp();
    // On the first run the current time becomes the reset date, so the comparison below finds the
    // same day and leaves the count alone.
    if (!preferences->HasKey(kLastResetDate)) preferences->SetInt(kLastResetDate, static_cast<int>(now));
    const platform::DateTime today = platform::DateTime::FromUnixSeconds(now).Date();
    const platform::DateTime resetDay = platform::DateTime::FromUnixSeconds(preferences->GetInt(kLastResetDate)).Date();
    // Calendar days are compared, not elapsed time: a stored 86399 and a current 86400 are one
    // second apart but on different days, so the count restarts.
    if (today == resetDay) return;
    preferences->SetInt(kLastResetDate, static_cast<int>(now));
    preferences->SetInt(kWatchedVideos, 0);
}

int VideoAdSystem::watchedVideos() const { return preferences ? preferences->GetInt(kWatchedVideos, 0) : 0; }

bool VideoAdSystem::IsMaxWatchedVideosReached() {
    const auto* config = Configuration();
    // With a cap of 5, the fifth watched video gives 5 >= 5 and closes the day. Without a
    // configuration the cap is 0 and is reached at once.
    return watchedVideos() >= (config ? config->max_daily_video_ads : 0);
}

void VideoAdSystem::Send(VideoAction action, const std::string& zone, const std::string& provider) {
    if (!analyticsProvider) return;
    kernel::VideoAdEvent record(action, zone, provider);
    analyticsProvider->SendEvent(&record);
}

void VideoAdSystem::PreloadVideo(Done done) {
    Info("Preloading video.");
    if (!VideoAdsEnabled()) {
        Info("Canceling video preload. Video Ads are disabled in the config file.");
        if (done) done(false);
        return;
    }
    // Opens a new round of replies; at most one Available or NoVideos record is sent per round.
    _adProviderReplies = 0;
    _adProviderTracked = false;
    if (IsMaxWatchedVideosReached()) {
        Info("Unable to preload videos. Max videos reached.");
        if (done) done(false);
        return;
    }
    Answer(_onVideoReceivedAction, false);  // a preload still waiting is replaced by this one
    // Stored before the providers are asked, since one may answer from inside its PreloadVideo.
    _onVideoReceivedAction = std::move(done);
    Info("Trying to preload videos for each provider.");
    for (auto* provider : Providers()) provider->PreloadVideo();
}

void VideoAdSystem::ShowVideo(const std::string& context, Done done) {
    Info("Trying to show video");
    if (!VideoAdsEnabled()) {
        Info("Canceling visualization. Video Ads are disabled in the config file.");
        if (done) done(false);
        return;
    }
    if (IsMaxWatchedVideosReached()) {
        Info("Canceling visualization. Max videos reached as configured in the config file.");
        Send(VideoAction::MaxVideos, context);
        if (done) done(false);
        return;
    }
    _context = context;  // a video already playing reports the rest of its records under this placement
    if (_showingVideo) {
        Info("Canceling visualization. Already showing a video.");
        return;  // dropped: its callback is never called
    }
    // The callback and flag are set before any provider is asked, because a provider may report
    // failure from inside ShowVideo and the test below reads the flag.
    _onVideoShownAction = std::move(done);
    _showingVideo = true;
    // Stops at the first provider that starts, or once a provider's failure has answered.
    auto tryShow = [this](VideoAdProvider& p) { return p.ShowVideo() || !_showingVideo; };
    bool started = false;
    if (!_adProvidersOrder.empty()) {
        Info("Showing video in server order.");
        started = FirstInOrder(tryShow);
    } else {
        Info("Showing video in default order.");
        for (auto* provider : Providers())
            if ((started = tryShow(*provider))) break;
    }
    // Also the way out when the scene has no providers, or the configured order names only kinds
    // the scene lacks.
    if (!started && _showingVideo) {
        Info("No provider could show a video.");
        _showingVideo = false;
        Answer(_onVideoShownAction, false);
    }
}

// The configured order outranks scene order: with IronSource, Flurry configured and Flurry first
// in the scene, IronSource is still asked first. Kinds outside the order are not asked, and an
// empty order gives false.
template <typename F>
bool VideoAdSystem::FirstInOrder(F&& ask) const {
    for (EProvider kind : _adProvidersOrder)
        for (auto* provider : Providers())
            if (provider->AdProvider() == kind && ask(*provider)) return true;
    return false;
}

bool VideoAdSystem::IsVideoAvailable() {
    if (IsMaxWatchedVideosReached()) return false;
    for (auto* provider : Providers())
        if (provider->IsVideoAvailable()) return true;
    return false;
}

bool VideoAdSystem::ShowOfferwall(Action opened, Action closed) {
    // Both callbacks are replaced even if no provider then opens, and they stay set after use.
    _onOferwallOpenedAction = std::move(opened);
    _onOferwallClosedAction = std::move(closed);
    return FirstInOrder([](VideoAdProvider& p) { return p.ShowOfferWall(); });
}

bool VideoAdSystem::IsOfferwallAvailable() {
    return FirstInOrder([](VideoAdProvider& p) { return p.IsOfferwallAvailable(); });
}

void VideoAdSystem::OnVideoReceived() {
    Info("Received new video.");
    _showingVideo = false;
    ++_adProviderReplies;
    if (!_adProviderTracked) {
        _adProviderTracked = true;
        Send(VideoAction::Available);
    }
    Answer(_onVideoReceivedAction, true);
}

void VideoAdSystem::OnVideoNotReceived() {
    Info("Recived NO new video.");
    ++_adProviderReplies;
    // With two slots, the second empty reply sends NoVideos, unless a video arrived earlier in the
    // round.
    if (_adProviderReplies == static_cast<int>(slots_) && !_adProviderTracked) {
        _adProviderTracked = true;
        Send(VideoAction::NoVideos);
    }
    // This report can also end a show. The flag is read before it is cleared, so that an ordinary
    // preload miss does not call a show callback left from earlier.
    const bool wasShowing = _showingVideo;
    _showingVideo = false;
    Answer(_onVideoReceivedAction, false);
    if (wasShowing && _onVideoShownAction) _onVideoShownAction(false);
}

void VideoAdSystem::OnVideoFinishes(const std::string& providerName, bool rewarded) {
    Info(std::string("Video has finished. Rewarded: ") + (rewarded ? "True" : "False"));
    _showingVideo = false;
    Send(VideoAction::Saw, _context, providerName);
    // Counted whether or not it was rewarded, and before the preload below, which checks the cap:
    // when this video reaches it, that preload is refused.
    if (preferences) preferences->SetInt(kWatchedVideos, watchedVideos() + 1);
    Info("Preloading the next video after finishing one.");
    PreloadVideo(nullptr);
    if (_onVideoShownAction) _onVideoShownAction(rewarded);
}

void VideoAdSystem::OnVideoCanceled() {
    Info("Video has been canceled by the user.");
    _showingVideo = false;
    Send(VideoAction::Cancelled, _context);
    Info("Preloading the next video after canceling one.");
    PreloadVideo(nullptr);
    // A cancelled video does not count towards the daily cap.
    if (_onVideoShownAction) _onVideoShownAction(false);
}

// Unlike a finished or cancelled video, a failure sends no analytics record; the watched count
// stays as it was.
void VideoAdSystem::OnVideoFailed() {
    Info("Video failed to be shown.");
    _showingVideo = false;
    Info("Preloading the next video after failing to show the previous one.");
    PreloadVideo(nullptr);
    if (_onVideoShownAction) _onVideoShownAction(false);
}

void VideoAdSystem::OfferwallVisit(const char* what, const char* recordName, const Action& action) {
    Info(std::string("Offerwall ") + what);
    kernel::DesignEvent record(recordName, std::map<std::string, std::string>{}, std::vector<std::string>{"Offerwall"});
    if (analyticsProvider) analyticsProvider->SendEvent(&record);
    if (action) action();
}

void VideoAdSystem::OnOfferwallOpened() { OfferwallVisit("opened", "OfferwallOpened", _onOferwallOpenedAction); }

void VideoAdSystem::OnOfferwallClosed() { OfferwallVisit("closed", "OfferwallClosed", _onOferwallClosedAction); }

}  // namespace services
