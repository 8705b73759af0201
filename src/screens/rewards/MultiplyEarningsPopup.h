#pragma once
// The video power-up popup ("MultiplyEarningsPopup", the HUD's video button):
// each rewarded video ("boost") extends a timed earnings multiplier up to the
// longest power-up, and holding 12 hours or more of it unlocks a gem prize
// that the server grants ("/User/ClaimVideoPrize"; the reply's account brings
// the gems, the prize time and the prize count). Three bars of one day show
// the longest power-up, what is left and what one more video would reach;
// hour marks every 4 hours are coloured up to the longest power-up (the
// 12-hour mark keeps its own colour). Offline the watch button is replaced by
// its disabled twin and a requires-online text.
//
// The watch and the claim run once at a time: a second tap while one runs
// does nothing. Hidden during a claim, the popup releases the gems counter.
#include <memory>
#include <vector>

#include "kernel/ITimeProvider.h"
#include "kernel/di/DiContainer.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace corebase {
class IGameStaticModel;
}
namespace server {
class UserModel;
}
namespace services {
class VideoAdSystem;
}

namespace quorvanta {

class GameController;
class GameStaticModel;

class MultiplyEarningsPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "MultiplyEarningsPopup";
    static constexpr const char* kPlacement = "boost";
    static constexpr int kBarSeconds = 86400;
    static constexpr int kMarkSeconds = 14400;
    static constexpr int kPrizeThreshold = 43199;  // more than this left sets the prize flag
    static constexpr int kSkippedMark = 3;         // the 12-hour mark

    // Scene references.
    platform::Ref<platform::Label> descriptionLabel, maxDurationLabel, timeLeftLabel;
    platform::Ref<platform::Slider> maxTimeBar, timeLeftBar, nextTimeLeftBar;
    platform::Ref<platform::Label> requiresOnlineLabel;
    platform::Ref<platform::GameObject> watchMoreButton, disabledWatchMoreButton;
    platform::Ref<platform::Label> comebackLabel, comebackGemsLabel, nextLabel, nextGemsLabel;
    platform::Ref<platform::GameObject> claimButton;
    std::vector<platform::Ref<platform::Label>> timeLabels;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void Update() override;

    void OnWatchMoreButtonClick();
    void OnClaimButtonClick();

    // The marks recoloured for a longest power-up: from mark 0 up to the
    // first mark beyond it, the 12-hour mark left out.
    static std::vector<int> ColouredMarks(int marks, int maxPowerUpSeconds);
    bool claiming() const { return _claiming; }
    bool watching() const { return _watching; }

private:
    void RefreshPrizeArea(int now);

    std::shared_ptr<services::VideoAdSystem> _videoAdSystem;
    GameController* _gameController = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    std::shared_ptr<corebase::IGameStaticModel> _frameworkStaticModel;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<server::UserModel> _userModel;
    kernel::DiContainer* _container = nullptr;

    int _videoStartTimestamp = 0;
    bool _firstShow = true;
    platform::Color _timeMarkColor;
    bool _watching = false, _claiming = false, _gemsLocked = false;
};

}  // namespace quorvanta
