// The HUD's per-frame refresh: money, earnings, each farm's tab, tap widget
// and heat, the video power-up and the booster timers.
#include <algorithm>

#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmSystem.h"
#include "kernel/extensions/IntExtensions.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/hud/MainMenu.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/ProductionLine.h"

namespace quorvanta {

void MainMenu::Update() {
    if (isVisible()) Refresh();
}

void MainMenu::Refresh() {
    // The helpers called below use the controller and model without testing them again, so this
    // check has to come first.
    if (!_gameController || !_gameController->isEnabled || !_gameController->model) return;
    GameModel& model = *_gameController->model;
    // Read once and handed on, so that heat colours, the video power-up and the boosters all
    // measure against the same second. Without a time provider it is 0.
    const int now = _serverTime ? _serverTime->Time() : 0;
    if (!_lockMoney) RefreshMoney();
    std::string unit;
    // ToPerSecondUnit returns the number and writes its unit into the second argument; both
    // strings are reused for the sweets below.
    std::string number = ExtensionsUtil::ToPerSecondUnit(model.moneyEarnings, unit);
    if (auto* l = moneyEarningsLabel.Get()) l->SetText(number);
    if (auto* l = moneyEarningsUnitLabel.Get()) l->SetText(unit);
    if (FarmModel* first = _farmSystem ? _farmSystem->GetModel(0) : nullptr) {
        number = ExtensionsUtil::ToPerSecondUnit(first->GetFruitsProduced(), unit);
        if (auto* l = sweetsEarningsLabel.Get()) l->SetText(number);
        if (auto* l = sweetsEarningsUnitLabel.Get()) l->SetText(unit);
    }
    if (_farmSystem) {
        const auto& farms = _farmSystem->modelManager.models;
        // Bounded by both lists, because UpdateFarm indexes tapBonusWidgets without a check of its
        // own.
        for (size_t i = 0; i < farms.size() && i < tapBonusWidgets.size(); ++i)
            if (farms[i]) UpdateFarm(static_cast<int>(i), *farms[i], now);
    }
    RefreshVideoPowerUp(now);
    RefreshBoosters(now);
    if (auto* sales = salesButton.Get()) {
        const bool offered = Online() && !RunningSales(1).empty();
        // Touches the object only when its state has to change, since this runs every frame.
        if (sales->activeSelf() != offered) sales->SetActive(offered);
    }
}

// Brings one farm's widgets in line with its model. The index must be within tapBonusWidgets;
// plantBarWidgets may be shorter, in which case the farm simply has no tab to update. Every widget
// is optional and skipped when absent.
void MainMenu::UpdateFarm(int index, FarmModel& farm, int now) {
    if (!cookingController) RefreshCookingController({});
    const auto i = static_cast<size_t>(index);
    PlantBarWidget* tab = i < plantBarWidgets.size() ? plantBarWidgets[i].Get() : nullptr;
    TapBonusWidget* tap = tapBonusWidgets[i].Get();
    if (tab && tab->plantsLabel) tab->plantsLabel->SetText(DoubleExtensions::ToDotSeparated(farm.plants(), "N0"));
    FarmWorkers* workers = _characterSystem ? &_characterSystem->Workers(farm) : nullptr;
    if (CharacterController* engineer = workers ? workers->engineer.Get() : nullptr) {
        if (EvolutionAlert(farm, _gameController->model->currentMoney))
            engineer->ShowAlert();
        else
            engineer->HideAlert();
    }
    if (tap && tap->tapBonusLabel) {
        // Appended, not "x" + temporary: GCC 12 at -O3 misreads that insert as an overlapping copy.
        std::string bonus = "x";
        bonus += DoubleExtensions::ToDotSeparated(farm.tapValueMultiplier, "0.00");
        tap->tapBonusLabel->SetText(bonus);
    }
    const float stamina = farm.GetResistancePercentage();
    // Heat is the complement of stamina: a stamina of 0.3 gives a heat of 0.7, which fills the
    // bars to 0.7 and picks the until75 colour unless a booster overrides it.
    const float heat = 1 - stamina;
    const platform::Color color = HeatColor(heat, now);
    if (tap) {
        if (auto* bar = tap->resistanceBar.Get()) bar->SetValue(heat);
        if (auto* fill = tap->fillBar.Get()) fill->SetColor(color);
    }
    // There is a single thermometer reference for the whole HUD, not one per farm, so each farm
    // updated writes to the same one.
    if (auto* thermometer = thermometerController.Get()) {
        thermometer->SetColorMaterial(color);
        thermometer->SetFillAmount(heat);
    }
    // Runs every frame on either side of the limit, so both effect methods must cope with repeated
    // calls: one returns while the effect plays, the other when none is held.
    if (stamina <= MAX_HEAT_STAMINA)
        ShowMaxHeatEffect();
    else
        StopMaxHeatEffect();
    // Visible while the farm is heated at all or its tap multiplier is above 1; at full stamina
    // and a multiplier of 1 there is nothing to show.
    const bool shown = stamina < 1 || farm.tapValueMultiplier > 1;
    if (tap) shown ? tap->Show() : tap->Hide();
    if (auto* thermometer = thermometerController.Get()) shown ? thermometer->Show() : thermometer->Hide();
    if (auto* kitchen = cookingController.Get()) {
        if (farm.cropWarningMode == eWarningMode::ENABLED)
            kitchen->ShowAlert();
        else
            kitchen->HideAlert();
    }
    if (CharacterController* mechanic = workers ? workers->mechanic.Get() : nullptr) {
        if (farm.vehicleWarningMode == eWarningMode::ENABLED)
            mechanic->ShowAlert();
        else
            mechanic->HideAlert();
    }
}

// Tells whether the player can afford the next discovery or the next evolution. With five fruit
// values last is 4; a farm discovered up to 2 is priced at index 3. The money must exceed the
// price: 100 does not trigger the alert for a price of 100.
bool MainMenu::EvolutionAlert(const FarmModel& farm, double money) {
    const FarmStaticModel& data = *farm.staticModel;
    // The lower bound of 0 keeps an empty fruit list from giving -1; neither purchase is then
    // possible for levels of 0 or more.
    const int last = std::max(0, static_cast<int>(data.fruit_values.size()) - 1);
    auto priceAt = [](const std::vector<double>& prices, int level) {
        if (prices.empty()) return 0.0;
        // Clamping lets a price list shorter than the fruit list fall back on its last price
        // instead of being read past its end.
        return prices[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(prices.size()) - 1))];
    };
    // At the last fruit, discovered and reached, there is nothing left to buy.
    const bool discoverable = farm.fruitLevelDiscovered < last;
    const bool evolvable = farm.dynamicModel->level < last;
    const double discover = priceAt(data.discover_prices, std::min(farm.fruitLevelDiscovered + 1, last));
    const double evolve = priceAt(data.evolve_prices, std::min(farm.dynamicModel->level + 1, last));
    return (discoverable && discover < money) || (evolvable && evolve < money);
}

platform::Color MainMenu::HeatColor(float heat, int now) const {
    const SharedAssets& shared = Shared();
    const GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    // A running booster overrides the heat bands. The comparison is strict, so in the second it
    // ends the normal colours are back.
    if (model && model->GetBoosterEndTimestamp(eBoosterId::ULTRA_QEV) > now) return shared.cool;
    // Each upper bound belongs to its own band: 0.5 is until50, 0.75 is until75, 0.8 is until85
    // and 0.86 is upper85.
    if (heat <= 0.5f) return shared.until50;
    if (heat <= 0.75f) return shared.until75;
    if (heat <= 0.85f) return shared.until85;
    return shared.upper85;
}

void MainMenu::RefreshVideoPowerUp(int now) {
    // Clamped so that a finish time in the past reads as 0: finishing at 1000, it gives 30 at 970
    // and 0 at 1010.
    const int remaining = std::max(_gameController->model->finishVideoPowerUpTimestamp - now, 0);
    if (remaining == 0) {
        if (auto* o = videoPowerUpLabel.Get()) o->SetActive(true);
        if (auto* o = timeLeftContainer.Get()) o->SetActive(false);
        // The button animates only while the power-up is not running and the player is online.
        if (auto* a = videoButtonAnimator.Get()) a->SetBool("Play", Online());
        return;
    }
    if (auto* o = videoPowerUpLabel.Get()) o->SetActive(false);
    if (auto* o = timeLeftContainer.Get()) o->SetActive(true);
    if (auto* l = timeLeftLabel.Get())
        l->SetText(kernel::IntExtensions::ToShortReadableTime(remaining, 2, kernel::TIME_UNIT::SECOND, kernel::TIME_UNIT::DAY));
    if (auto* a = videoButtonAnimator.Get()) a->SetBool("Play", false);
}

void MainMenu::RefreshBoosters(int now) {
    for (const auto& [id, ref] : _boosterBonusWidgetDictionary) {
        BoosterBonusWidget* widget = ref.Get();
        if (!widget) continue;
        const int end = _gameController->model->GetBoosterEndTimestamp(id);
        // A booster with no end time, or one whose end has been reached, is hidden. An end of 500
        // leaves 60 seconds at 440 and hides the widget at 500.
        if (end <= 0 || end - now <= 0) {
            widget->Hide();
            continue;
        }
        if (auto* l = widget->timeLeftLabel.Get())
            l->SetText(kernel::IntExtensions::ToCronometer(end - now, kernel::TIME_UNIT::SECOND, kernel::TIME_UNIT::HOUR));
        widget->Show();
    }
}

// Starts the steam at the kitchen if it is not already playing. An object still held but stopped
// is played again, so the pool is asked only when nothing is held.
void MainMenu::ShowMaxHeatEffect() {
    auto* kitchen = cookingController.Get();
    if (!kitchen) return;
    platform::GameObject* held = itsBurningParticles.Get();
    auto* particle = held ? held->GetComponent<PooledParticleBase>() : nullptr;
    platform::ParticleSystem* effect = particle ? particle->effect.Get() : nullptr;
    // This return keeps the per-frame calls from restarting the effect and its sound.
    if (effect && effect->isPlaying()) return;
    if (!held) {
        held = WorldObjectPool::instance() ? WorldObjectPool::instance()->getObject(kSteamEffect, true) : nullptr;
        if (!held) return;
        itsBurningParticles = held;
        particle = held->GetComponent<PooledParticleBase>();
        effect = particle ? particle->effect.Get() : nullptr;
    }
    // Attached at the kitchen's tap position if it has one, otherwise to the kitchen object
    // itself.
    if (particle) particle->SetParentTransform(kitchen->fxTapPosition ? kitchen->fxTapPosition.Get() : kitchen->gameObject());
    if (_musicSystem) _musicSystem->PlayUISound(kSteamSound, "");
    if (effect) effect->Play();
}

void MainMenu::StopMaxHeatEffect() {
    platform::GameObject* held = itsBurningParticles.Get();
    if (!held) return;
    if (auto* particle = held->GetComponent<PooledParticleBase>())
        if (auto* effect = particle->effect.Get()) effect->Stop();
    // Dropping the reference makes later calls return at once and the next overheating fetch an
    // object from the pool again.
    itsBurningParticles = nullptr;
}

}  // namespace quorvanta
