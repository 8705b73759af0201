/*
 * Prices the rows of the research list and paints their buttons from the farm's research levels
 * and the current money. Showing a research or manager row fills its texts and runs a full
 * refresh, which computes the price, tests the tier lock and then picks the button, in that order.
 * The button state links these steps: NONE asks for a repaint, while TIER_LOCKED and COMPLETED
 * make later steps return early. A tap is handed to the click callback; neither money nor levels
 * change here. Rows are reused for other data, so recycling drops the models they point at but
 * keeps the original look remembered from the row's own widgets.
 */
#include "screens/production/ResearchRows.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameModel.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"

namespace quorvanta {

namespace {

struct RowLook {
    bool loaded = false;
    platform::Color _researchDisabledColor;
};

// One look for all research rows, created on first use. It starts unloaded, and the first row
// shown with a colour library fills it.
RowLook& RowShared() {
    static RowLook look;
    return look;
}

std::string SheetText(const std::string& key, const char* sheet) {
    return platform::LocalizationService::Get().GetText(key, sheet);
}

void SetGroupAlpha(const platform::Ref<platform::CanvasGroup>& group, float alpha) {
    if (auto* g = group.Get()) g->alpha = alpha;
}

void SetButtonIconMaterial(const platform::Ref<presentation::BasicButton>& button, const std::string& material) {
    if (auto* b = button.Get())
        if (auto* i = b->icon.Get()) i->SetMaterial(material);
}

}  // namespace

// Pricing.

double ResearchPricing::LevelPrice(const ResearchModel& research, const FarmModel& farm, int level) {
    // The discount applies to each level before any summing. With a level price of 200 and a
    // multiplier of 0.25 the level costs 150.
    return Discounted(research.GetPrice(farm.staticModel->type_index, level), farm.researchCostMultiplier);
}

// Prices levels 2, 3 and 4 at 10, 20 and 30 with a maximum of 5: at level 2 with money 35, mode 1
// takes 10, then 30, and stops before 60, giving price 30 and two levels. The first level is
// counted even when the money does not cover it, so callers must still compare the result with the
// money.
double ResearchPricing::Bundle(const ResearchModel& research, const FarmModel& farm, int mode, double money,
                               int& levelsEarned) {
    const int level = research.level();
    double price = LevelPrice(research, farm, level);
    levelsEarned = 1;
    if (mode != 1) return price;
    for (int k = level + 1; k < research.staticModel->max_level; ++k) {
        const double total = price + LevelPrice(research, farm, k);
        // A sum exactly equal to the money is accepted, matching the buttons, which grey out only
        // when the money is below the price.
        if (total > money) break;
        price = total;
        ++levelsEarned;
    }
    return price;
}

// Shared row parts.

void ResearchRowBase::Inject(kernel::DiContainer& container) {
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
}

// Without a controller or a loaded model the money counts as 0, so a row with a positive price
// shows as unaffordable.
double ResearchRowBase::Money() const {
    return _gameController && _gameController->model ? _gameController->model->currentMoney : 0;
}

// Compares the research levels gained on the farm with the tier's requirement: with 20 required,
// 19 is locked and 20 is open. A row without a farm or a tier record counts as open.
bool ResearchRowBase::TierLocked() const {
    return farmModel && researchTierStaticModel &&
           farmModel->researchLevelsCount < researchTierStaticModel->required_researches;
}

void ResearchRowBase::FillTexts(const platform::Ref<platform::Label>& name,
                                const platform::Ref<platform::Label>& description, platform::Image* icon) const {
    if (!researchModel) return;
    const std::string& id = researchModel->templateId();
    SetText(name, SheetText(id, "RESEARCHES"));
    // Kept in a local because the span below only points at the string; it has to live until
    // GetText returns.
    const std::string value = researchModel->GetDescriptionValue();
    SetText(description, platform::LocalizationService::Get().GetText(id + "_DESC", "RESEARCHES",
                                                                       std::span<const std::string>(&value, 1)));
    if (icon && !researchModel->staticModel->icon.empty()) icon->SetSprite(researchModel->staticModel->icon);
}

// Tier header.

void ResearchTierCellView::Deserialize(platform::SceneFields& fields) {
    ResearchRowBase::Deserialize(fields);
    fields.Ref("tierLabel", tierLabel);
    fields.Ref("researchRequiredLabel", researchRequiredLabel);
    fields.Ref("researchRequiredWidget", researchRequiredWidget);
}

void ResearchTierCellView::Show() {
    gameObject()->SetActive(true);
    const std::string id = researchTierStaticModel ? researchTierStaticModel->id : std::string();
    SetText(tierLabel, platform::LocalizationService::Get().GetText("UI_RESEARCH_TIER_CELL_VIEW_TIER", "UI",
                                                                     std::span<const std::string>(&id, 1)));
    RefreshTierState();
}

void ResearchTierCellView::RefreshTierState() {
    // With 20 required and 14 gained the header asks for 6 more. Zero or a negative result hides
    // the widget and leaves the label's old text untouched.
    const int missing = farmModel && researchTierStaticModel
                            ? researchTierStaticModel->required_researches - farmModel->researchLevelsCount
                            : 0;
    if (missing > 0) SetText(researchRequiredLabel, kernel::IntExtensions::ToDotSeparated(missing, "N0"));
    SetActive(researchRequiredWidget, missing > 0);
}

void ResearchTierCellView::OnRecycled() {
    _clickCallback = nullptr;
    farmModel = nullptr;
    researchTierStaticModel.reset();
}

// Research row.

void ResearchCellView::ResetSharedColors() { RowShared() = RowLook{}; }

void ResearchCellView::Deserialize(platform::SceneFields& fields) {
    ResearchRowBase::Deserialize(fields);
    fields.Ref("icon", icon);
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Ref("levelBar", levelBar);
    fields.Ref("levelFrame", levelFrame);
    fields.Ref("levelLabel", levelLabel);
    fields.Ref("bonusLabel", bonusLabel);
    buttons.Deserialize(fields, "completedIconObject");
    fields.Ref("canvasGroup", canvasGroup);
    fields.Ref("levelBarFill", levelBarFill);
    fields.Ref("requiredResearchLabel", requiredResearchLabel);
    fields.Ref("levelsEarnedLabel", levelsEarnedLabel);
}

// The colour library and the sound player are optional; every use in the row tests for null first.
void ResearchCellView::Inject(kernel::DiContainer& container) {
    ResearchRowBase::Inject(container);
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _musicSystem = container.TryResolve<presentation::IButtonSoundPlayer>();
}

// The cached manager research and the waiting flag belong to the old farm, so they go too;
// otherwise the next farm's row would be judged by the previous farm's manager.
void ResearchCellView::OnRecycled() {
    _clickCallback = nullptr;
    researchModel = nullptr;
    farmModel = nullptr;
    researchTierStaticModel.reset();
    _requiredResearchModel = nullptr;
    _requiresResearch = false;
    _hold.Forget();
}

void ResearchCellView::Show() {
    gameObject()->SetActive(true);
    // Show runs again on a reused row, so the previous hold is ended before the button is wired
    // anew. The callbacks read the button state when they are called, not when they are wired.
    _hold.ClearExitButton();
    _hold.Stop();
    _hold.Wire(*this, buttons.upgradeButton.Get(),
               {[this] { return _buttonState == eButtonState::ENABLED; }, [this] { Upgrade(); },
                [this] {
                    if (_musicSystem) _musicSystem->PlayButtonClick(false, {});
                }});
    RowLook& shared = RowShared();
    if (!shared.loaded && _colorLibrary) {
        shared.loaded = true;
        shared._researchDisabledColor = _colorLibrary->GetAssociatedColor("researchDisabled");
    }
    // Taken once per row object and before Refresh below, which may paint the locked look. Reading
    // it on a later Show could record the greyscale material as the original and the row would
    // stay grey after unlocking.
    if (!_lookRemembered) {
        _lookRemembered = true;
        if (auto* i = icon.Get()) _iconMaterial = i->material;
        if (auto* f = levelFrame.Get()) _levelFrameColor = f->color;
        if (auto* l = requiredResearchLabel.Get()) _requiredLabelColor = l->color;
    }
    FillTexts(nameLabel, descriptionLabel, icon.Get());
    Refresh();
}

void ResearchCellView::Refresh() {
    if (!researchModel || !farmModel) return;
    const int level = researchModel->level();
    const int maxLevel = researchModel->staticModel->max_level;
    SetText(levelLabel, std::to_string(level));
    // Level 3 of 12 fills a quarter of the bar; a maximum of 0 gives an empty bar instead of a
    // division by zero.
    if (auto* bar = levelBar.Get()) bar->SetValue(maxLevel > 0 ? static_cast<float>(level) / maxLevel : 0);
    SetText(bonusLabel, level > 0 ? researchModel->GetBonus() : std::string());
    // Clearing the state first matters: a leftover TIER_LOCKED would make ForceRefreshPrice return
    // at once, and a leftover COMPLETED would keep RefreshButton from repainting.
    _buttonState = eButtonState::NONE;
    ForceRefreshPrice();
}

// Counts the bundle again from one level. The lock test must precede RefreshButton, which leaves a
// locked row's buttons alone, and the price must precede both because RefreshButton compares it
// with the money.
void ResearchCellView::ForceRefreshPrice() {
    if (_buttonState == eButtonState::TIER_LOCKED || !researchModel || !farmModel) return;
    _price = ResearchPricing::Bundle(*researchModel, *farmModel, Mode(), Money(), levelsEarned);
    RefreshButtonPrice();
    RefreshTierState();
    RefreshButton();
}

bool ResearchCellView::RefreshPrice() {
    // In mode 0 the purchase is always one level, so changing money affects only whether the
    // button is affordable, not the price.
    if (Mode() != 1 || _buttonState == eButtonState::TIER_LOCKED) return false;
    return BasicRefreshPrice();
}

// Continues the bundle from where it stands instead of summing it again. At level 2 with two
// levels priced at 30, a next level of 30 is added once the money reaches 60. Returns false when
// the bundle is unchanged, and then the button is not repainted either, so affordability of the
// same bundle is left to RefreshButton.
bool ResearchCellView::BasicRefreshPrice() {
    if (!researchModel || !farmModel) return false;
    const double money = Money();
    // A bundle of several levels that is no longer covered is counted afresh, as it may still fit
    // with fewer levels. A single level has nothing to drop.
    if (levelsEarned > 1 && money < _price) {
        ForceRefreshPrice();
        return true;
    }
    bool added = false;
    for (int k = researchModel->level() + levelsEarned; k < researchModel->staticModel->max_level; ++k) {
        const double total = _price + ResearchPricing::LevelPrice(*researchModel, *farmModel, k);
        if (money < total) break;
        _price = total;
        ++levelsEarned;
        added = true;
    }
    if (!added) return false;
    RefreshButtonPrice();
    // Forces the button to be painted again even if it was already enabled for the smaller bundle.
    _buttonState = eButtonState::NONE;
    RefreshButton();
    return true;
}

void ResearchCellView::RefreshButtonPrice() {
    buttons.SetPriceText(PriceText(_price, true));
    auto* label = levelsEarnedLabel.Get();
    if (!label) return;
    // Uses the lock and manager state known so far. If the same pass then finds the row newly
    // locked or newly waiting for the manager, that step hides the label itself.
    const bool shown = Mode() == 1 && researchModel && researchModel->level() < researchModel->staticModel->max_level &&
                       !_requiresResearch && _buttonState != eButtonState::TIER_LOCKED;
    label->gameObject()->SetActive(shown);
    if (!shown) return;
    const std::string count = std::to_string(levelsEarned);
    label->SetText(platform::LocalizationService::Get().GetText(
        levelsEarned == 1 ? "UI_RESEARCH_MAX_ONE_LEVEL" : "UI_RESEARCH_MAX_LEVELS", "UI",
        std::span<const std::string>(&count, 1)));
}

void ResearchCellView::RefreshTierState() {
    const bool locked = TierLocked();
    if (locked) {
        // The locked look is painted once; repeated calls while still locked change nothing.
        if (_buttonState == eButtonState::TIER_LOCKED) return;
        const std::string& greyscale = GameController::GreyscaleUiMaterial(_gameController);
        if (auto* i = icon.Get()) i->SetMaterial(greyscale);
        SetButtonIconMaterial(buttons.disabledUpgradeButton, greyscale);
        if (auto* f = levelFrame.Get()) f->SetColor(RowShared()._researchDisabledColor);
        SetGroupAlpha(canvasGroup, DISABLED_CANVAS_GROUP_ALPHA);
        if (auto* l = requiredResearchLabel.Get())
            if (auto* d = descriptionLabel.Get()) l->SetColor(d->color);
        SetActive(buttons.completedIcon, false);
        SetActive(buttons.disabledUpgradeButton, true);
        SetActive(buttons.upgradeButton, false);
        SetActive(requiredResearchLabel, false);
        if (auto* levels = levelsEarnedLabel.Get()) levels->gameObject()->SetActive(false);
        // From here on the price and button steps return early until the lock is lifted.
        _buttonState = eButtonState::TIER_LOCKED;
        return;
    }
    // An enabled, disabled or completed row already has its normal look, so only a fresh or just
    // unlocked row is restored.
    if (_buttonState != eButtonState::NONE && _buttonState != eButtonState::TIER_LOCKED) return;
    if (auto* i = icon.Get()) i->SetMaterial(_iconMaterial);
    SetButtonIconMaterial(buttons.disabledUpgradeButton, _iconMaterial);
    if (auto* f = levelFrame.Get()) f->SetColor(_levelFrameColor);
    if (auto* l = requiredResearchLabel.Get()) l->SetColor(_requiredLabelColor);
    SetGroupAlpha(canvasGroup, 1);
    const bool wasLocked = _buttonState == eButtonState::TIER_LOCKED;
    // Must be NONE before the call below, which would otherwise return at once. The nested
    // RefreshTierState then sees no former lock, so the recursion ends after one round.
    _buttonState = eButtonState::NONE;
    if (wasLocked) ForceRefreshPrice();  // the lock kept the price from being computed
}

void ResearchCellView::RefreshButton() {
    if (!researchModel || !farmModel) return;
    // Researches of this type wait until the farm's manager research has at least one level. A
    // farm without that research counts as level 1 and does not block the row.
    if (researchModel->type() == ResearchModel::eResearchType::PLANTS_INCR_PER_MIN) {
        if (!_requiredResearchModel) _requiredResearchModel = farmModel->GetResearch(std::string(FarmSystem::MANAGER_RESEARCH_ID));
        const int managerLevel = _requiredResearchModel ? _requiredResearchModel->level() : 1;
        if (managerLevel <= 0) {
            if (!_requiresResearch) {
                _requiresResearch = true;
                buttons.HideBoth();
                if (auto* levels = levelsEarnedLabel.Get()) levels->gameObject()->SetActive(false);
                SetActive(buttons.completedIcon, false);
                SetActive(requiredResearchLabel, true);
            }
            return;
        }
        if (_requiresResearch) {
            _requiresResearch = false;
            // The wait hid both buttons without changing the state. Without this reset an
            // unchanged ENABLED or DISABLED would skip ShowAffordable below and leave them hidden.
            if (_buttonState != eButtonState::COMPLETED && _buttonState != eButtonState::TIER_LOCKED)
                _buttonState = eButtonState::NONE;
        }
    } else if (_requiresResearch) {
        return;
    }
    if (_buttonState == eButtonState::COMPLETED || _buttonState == eButtonState::TIER_LOCKED) return;
    if (researchModel->level() < researchModel->staticModel->max_level) {
        if (_buttonState == eButtonState::NONE) SetActive(buttons.completedIcon, false);
        const eButtonState next = Money() < _price ? eButtonState::DISABLED : eButtonState::ENABLED;
        // Buttons are switched only when affordability changes, so repeated calls with steady
        // money do no work here.
        if (next != _buttonState) {
            _buttonState = next;
            buttons.ShowAffordable(next == eButtonState::ENABLED);
        }
    } else {
        _buttonState = eButtonState::COMPLETED;
        buttons.HideBoth();
        SetActive(buttons.completedIcon, true);
    }
    SetActive(requiredResearchLabel, false);
}

void ResearchCellView::Upgrade() {
    if (!researchModel) return;
    if (researchModel->level() >= researchModel->staticModel->max_level) {
        platform::Log::Error("CAN'T UPGRADE RESEARCH MAX LEVEL");
        return;
    }
    if (_clickCallback) _clickCallback(*this);
}

// The completion effect looks at the current level, so this has to run after the purchase has
// raised it; called earlier, the last level would pass without the effect.
void ResearchCellView::ShowUpgradeFx() {
    if (auto* b = buttons.upgradeButton.Get())
        PlayUiEffect("FX_UpgradeButton", gameObject(), LocalPositionIn(gameObject(), b->gameObject()));
    if (auto* fill = levelBarFill.Get()) PlayUiEffect("FX_EffectBar", fill);
    if (researchModel && researchModel->level() >= researchModel->staticModel->max_level)
        PlayUiEffect("FX_CompleteResearch", gameObject());
}

// Manager row.

void ManagerResearchCellView::Deserialize(platform::SceneFields& fields) {
    ResearchRowBase::Deserialize(fields);
    fields.Ref("icon", icon);
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
    buttons.Deserialize(fields, "hiredWidget");
    fields.Ref("canvasGroup", canvasGroup);
}

void ManagerResearchCellView::OnRecycled() {
    _clickCallback = nullptr;
    researchModel = nullptr;
    farmModel = nullptr;
    researchTierStaticModel.reset();
}

void ManagerResearchCellView::Show() {
    gameObject()->SetActive(true);
    // The listener is added once per row object, since Show runs again on each reuse and would add
    // another. It reads the row's current research when tapped.
    if (!_wired) {
        _wired = true;
        if (auto* b = buttons.upgradeButton.Get())
            if (auto* button = b->gameObject()->GetComponent<platform::Button>())
                button->onClick.AddListener(this, [this] { OnButtonClick(); });
    }
    if (!_materialRemembered) {
        _materialRemembered = true;
        if (auto* i = icon.Get()) _iconMaterial = i->material;
    }
    FillTexts(nameLabel, descriptionLabel, icon.Get());
    Refresh();
}

// The price depends on neither the mode nor the money. It is computed before the lock test, so a
// locked row already holds its price and unlocking needs no repricing. Premium tier managers use
// price row 0 on every farm, others the row of the farm's type.
void ManagerResearchCellView::Refresh() {
    if (!researchModel || !farmModel) return;
    const int row = researchModel->tier() == ResearchModel::PREMIUM_TIER ? 0 : farmModel->staticModel->type_index;
    _price = Discounted(researchModel->GetPrice(row), farmModel->researchCostMultiplier);
    buttons.SetPriceText(PriceText(_price, false));
    _buttonState = eButtonState::NONE;
    RefreshTierState();
    RefreshButton();
}

void ManagerResearchCellView::RefreshTierState() {
    if (TierLocked()) {
        const std::string& greyscale = GameController::GreyscaleUiMaterial(_gameController);
        if (auto* i = icon.Get()) i->SetMaterial(greyscale);
        SetButtonIconMaterial(buttons.disabledUpgradeButton, greyscale);
        SetGroupAlpha(canvasGroup, DISABLED_CANVAS_GROUP_ALPHA);
        SetActive(buttons.completedIcon, false);
        SetActive(buttons.disabledUpgradeButton, true);
        SetActive(buttons.upgradeButton, false);
        _buttonState = eButtonState::TIER_LOCKED;
        return;
    }
    if (auto* i = icon.Get()) i->SetMaterial(_iconMaterial);
    SetButtonIconMaterial(buttons.disabledUpgradeButton, _iconMaterial);
    SetGroupAlpha(canvasGroup, 1);
    // Only the state is cleared here; the greyed button stays visible until RefreshButton runs and
    // picks the right one.
    if (_buttonState == eButtonState::TIER_LOCKED) _buttonState = eButtonState::NONE;
}

void ManagerResearchCellView::RefreshButton() {
    if (!researchModel || _buttonState == eButtonState::COMPLETED || _buttonState == eButtonState::TIER_LOCKED) return;
    if (researchModel->level() < researchModel->staticModel->max_level) {
        if (_buttonState == eButtonState::NONE) SetActive(buttons.completedIcon, false);
        const eButtonState next = Money() < _price ? eButtonState::DISABLED : eButtonState::ENABLED;
        if (next != _buttonState) {
            _buttonState = next;
            buttons.ShowAffordable(next == eButtonState::ENABLED);
        }
        return;
    }
    buttons.HideBoth();
    SetActive(buttons.completedIcon, true);
    _buttonState = eButtonState::COMPLETED;
}

void ManagerResearchCellView::OnButtonClick() {
    if (!researchModel) return;
    if (researchModel->level() >= researchModel->staticModel->max_level) {
        platform::Log::Error("CAN'T UPGRADE RESEARCH MAX LEVEL");
        return;
    }
    // The money is read again because it may have changed since the button was painted. Too little
    // money logs the two amounts and skips the callback.
    const double money = Money();
    if (money < _price) {
        platform::Log::Error("CAN'T UPGRADE RESEARCH _price: " + platform::Format("{0}", _price) +
                             ", currentMoney: " + platform::Format("{0}", money));
        return;
    }
    if (_clickCallback) _clickCallback(*this);
}

void ManagerResearchCellView::ShowUpgradeFx() {
    if (auto* b = buttons.upgradeButton.Get())
        PlayUiEffect("FX_UpgradeButton", gameObject(), LocalPositionIn(gameObject(), b->gameObject()));
}

}  // namespace quorvanta
