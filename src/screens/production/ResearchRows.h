#pragma once
// The rows of the research list: the tier header, the research row and the
// manager research row. A research row shows its level, bonus and the price
// of its next purchase; in the mode that buys as many levels as the money
// covers (mode 1) the purchase grows level by level while the money grows and
// falls back to one level when the money no longer covers it. Rows choose the
// visible button (buy, greyed, completed, tier locked, waiting for the
// manager); the popup makes the purchase through FarmSystem::UpgradeResearch,
// which charges the sum the row shows.
//
// Prices: a research's price row for the farm's type index, one entry per
// level, the last entry repeating; every level costs p - p x the farm's
// researchCostMultiplier, and a bundle the sum of its levels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/model/FarmModel.h"
#include "game/model/ResearchModel.h"
#include "kernel/di/DiContainer.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/kit/IButtonSoundPlayer.h"
#include "screens/production/BuyButtons.h"
#include "screens/production/HoldToRepeat.h"

namespace quorvanta {

class GameController;

// The price a research's bundle costs on a farm, as the row shows and the purchase charges.
struct ResearchPricing {
    // Level `level`'s discounted price on the farm.
    static double LevelPrice(const ResearchModel& research, const FarmModel& farm, int level);
    // From the research's level: mode 0 one level; mode 1 one level, then
    // every next level (below the maximum) while the running sum stays within `money`.
    static double Bundle(const ResearchModel& research, const FarmModel& farm, int mode, double money,
                         int& levelsEarned);
};

// The research rows' click callback: the popup's purchase.
class ResearchRowBase : public platform::UiScrollCell, public kernel::IInjectable {
public:
    enum class eButtonState { NONE = 0, ENABLED = 1, DISABLED = 2, COMPLETED = 3, TIER_LOCKED = 4 };
    static constexpr float DISABLED_CANVAS_GROUP_ALPHA = 0.5f;
    using ClickCallback = std::function<void(ResearchRowBase&)>;

    bool isInjected = false;
    FarmModel* farmModel = nullptr;
    ResearchModel* researchModel = nullptr;
    std::shared_ptr<ResearchTierStaticModel> researchTierStaticModel;
    GameController* _gameController = nullptr;

    void Inject(kernel::DiContainer& container) override;
    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void SetResearchModel(ResearchModel* research) { researchModel = research; }
    void SetResearchTierStaticModel(std::shared_ptr<ResearchTierStaticModel> tier) { researchTierStaticModel = std::move(tier); }
    void SetClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }

    virtual void Show() = 0;
    virtual void RefreshTierState() = 0;
    void Hide() { gameObject()->SetActive(false); }
    eButtonState buttonState() const { return _buttonState; }

protected:
    double Money() const;
    bool TierLocked() const;
    // Name and description of the research from sheet "RESEARCHES", and its
    // icon when the research names one.
    void FillTexts(const platform::Ref<platform::Label>& name, const platform::Ref<platform::Label>& description,
                   platform::Image* icon) const;

    ClickCallback _clickCallback;
    eButtonState _buttonState = eButtonState::NONE;
};

// "TIER": a tier header with the research levels the farm still misses for it.
class ResearchTierCellView : public ResearchRowBase {
public:
    platform::Ref<platform::Label> tierLabel, researchRequiredLabel;
    platform::Ref<platform::GameObject> researchRequiredWidget;

    void Deserialize(platform::SceneFields& fields) override;
    void Show() override;
    void RefreshTierState() override;
    void OnRecycled() override;
};

class ResearchCellView : public ResearchRowBase {
public:
    static constexpr float HOLD_MIN_DURATION = HoldToRepeat::HOLD_MIN_DURATION;
    static constexpr float HOLD_TICK = HoldToRepeat::HOLD_TICK;

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> nameLabel, descriptionLabel;
    platform::Ref<platform::Slider> levelBar;
    platform::Ref<platform::Image> levelFrame;
    platform::Ref<platform::Label> levelLabel, bonusLabel;
    BuyButtons buttons;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::GameObject> levelBarFill;
    platform::Ref<platform::Label> requiredResearchLabel;
    // In the mode that buys what the money allows: how many levels the button buys.
    platform::Ref<platform::Label> levelsEarnedLabel;
    int levelsEarned = 1;
    // The research mode the popup keeps (0 when none is set).
    const int* researchMode = nullptr;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<presentation::IButtonSoundPlayer> _musicSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnRecycled() override;

    void Show() override;
    void Refresh();
    void ForceRefreshPrice();
    bool RefreshPrice();
    bool BasicRefreshPrice();
    void RefreshButtonPrice();
    void RefreshTierState() override;
    void RefreshButton();
    void Upgrade();
    void ShowUpgradeFx();
    void StopRefreshButtonHold() { _hold.Stop(); }
    HoldToRepeat& hold() { return _hold; }

    double price() const { return _price; }
    bool requiresResearch() const { return _requiresResearch; }
    // The shared "researchDisabled" colour is read again by the next row shown; for tests.
    static void ResetSharedColors();

private:
    int Mode() const { return researchMode ? *researchMode : 0; }

    double _price = 0;
    bool _lookRemembered = false;
    std::string _iconMaterial;
    platform::Color _levelFrameColor, _requiredLabelColor;
    HoldToRepeat _hold;
    ResearchModel* _requiredResearchModel = nullptr;
    bool _requiresResearch = false;
};

// "MANAGER": the research that hires the farm's manager; no hold-to-repeat.
class ManagerResearchCellView : public ResearchRowBase {
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> nameLabel, descriptionLabel;
    BuyButtons buttons;  // the hired widget stands in the completed icon's place
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Deserialize(platform::SceneFields& fields) override;
    void OnRecycled() override;
    void Show() override;
    void Refresh();
    void RefreshTierState() override;
    void RefreshButton();
    void OnButtonClick();
    void ShowUpgradeFx();
    double price() const { return _price; }

private:
    double _price = 0;
    bool _materialRemembered = false;
    std::string _iconMaterial;
    bool _wired = false;
};

}  // namespace quorvanta
