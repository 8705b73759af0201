#pragma once
// The game's one ad provider: rewarded videos and the offerwall through the
// ad mediation network (platform::IAdMediation). It does not preload: the
// network says when a video is ready. A closed video always ends in
// OnVideoFinishedAction (rewarded when the reward notice came first), a
// refused show in OnVideoPlaybackFailed; the network's notices are reported
// as design records under "Video", "IronSource", "Rewarded Video" and as
// bus events.
//
//   {"type": "IronSourceVideoProvider"}
#include <memory>

#include "kernel/bus/MessageBus.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "platform/device/AdMediation.h"
#include "server/CoreServerSettings.h"
#include "services/IronSourceSettings.h"
#include "services/VideoAdProvider.h"

namespace server {
class UserModel;
}

namespace services {

class IronSourceVideoProvider : public VideoAdProvider,
                                public kernel::IInjectable,
                                private platform::IAdMediationListener {
public:
    static constexpr const char* kVideoType = "Rewarded Video";

    std::shared_ptr<IronSourceSettings> _settings;
    std::shared_ptr<server::UserModel> _userModel;
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<kernel::IMessageBus> _messageBus;
    std::shared_ptr<platform::IAdMediation> mediation;
    bool isDebugBuild = server::CoreServerSettings::kDebugBuild;

    void Inject(kernel::DiContainer& container) override;

    void Initialize() override;
    void Dispose() override;
    bool IsVideoAvailable() override;
    void PreloadVideo() override;
    bool ShowVideo() override;
    bool ShowOfferWall() override;
    bool IsOfferwallAvailable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnRewardedVideoOpened() override;
    void OnRewardedVideoClosed() override;
    void OnRewardedVideoRewarded() override;
    void OnRewardedVideoAvailabilityChanged(bool available) override;
    void OnRewardedVideoShowFailed(int errorCode) override;
    void OnOfferwallOpened() override;
    void OnOfferwallClosed() override;

    void HandleError(int code);
    void SendDesign(const char* first, const char* name);

    bool _isVideoRewarded = false;
    bool initialized_ = false;
};

}  // namespace services
