/*
 * Turns one stat per widget into a localized label, an icon and a formatted value. The scene names
 * the stat, ParseStat maps that name to the enum, and the label key, the icon and the figure are
 * then chosen from the enum. Figures are read afresh from the first farm's model or from the game
 * model at each refresh, so a widget stores no number itself. StatsPopup only passes its own
 * refresh on to the widgets bound in the scene.
 */
#include "screens/production/StatsPopup.h"

#include <cctype>

#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Localization.h"
#include "screens/kit/WidgetToggles.h"

namespace quorvanta {

namespace {

// Indexed by the numeric value of Stat, so the order must match the enum: ParseStat casts the
// index to a Stat and LabelKey reads the name back. A new stat needs an entry here and in the
// enum, and a higher loop bound in ParseStat.
constexpr const char* kStatNames[] = {"ProductValue",  "VehicleCapacity", "Extraction",  "ProductSold",
                                      "Birds",         "LifetimeEarning", "PrestigeMade"};

using widgets::WithUnit;

}  // namespace

bool StatWidget::ParseStat(const std::string& name, Stat& stat) {
    for (int i = 0; i < 7; ++i) {
        if (name != kStatNames[i]) continue;
        stat = static_cast<Stat>(i);
        return true;
    }
    return false;
}

std::string StatWidget::LabelKey(Stat stat) {
    std::string key = kStatNames[static_cast<int>(stat)];
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key + "_STAT";
}

std::string StatWidget::IconOf(Stat stat) {
    switch (stat) {
        case Stat::ProductValue:
        case Stat::LifetimeEarning: return "icon_gold_mini";
        case Stat::VehicleCapacity: return "icon_box";
        case Stat::Extraction: return "icon_mirellate";
        // ProductSold, Birds and PrestigeMade end here; the empty name makes RefreshIcon hide the
        // icon object.
        default: return {};
    }
}

void StatWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("statLabel", _statLabel);
    fields.Ref("valueLabel", _valueLabel);
    fields.Ref("icon", _icon);
    if (fields.Has("stat")) {
        const std::string name = fields.String("stat");
        // ParseStat writes only on a match, so an unknown name is logged and the widget keeps the
        // stat it had.
        if (!ParseStat(name, _stat)) platform::Log::Error("StatWidget: '" + name + "' is not a stat");
    }
}

void StatWidget::Inject(kernel::DiContainer& container) {
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _gameDynamicModel = container.TryResolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer);
    // Only the raw pointer is kept, so something else must keep the system alive while the widget
    // uses it.
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
}

void StatWidget::RefreshStat() {
    if (auto* l = _statLabel.Get()) l->SetText(platform::LocalizationService::Get().GetText(LabelKey(_stat), "UI"));
    RefreshIcon();
    RefreshValue();
}

void StatWidget::RefreshIcon() {
    auto* icon = _icon.Get();
    if (!icon) return;
    const std::string name = IconOf(_stat);
    icon->gameObject()->SetActive(!name.empty());
    if (name.empty()) return;
    auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(name) : nullptr;
    // If no sprite is provided, the requested name itself is set.
    icon->SetSprite(sprite ? sprite->name() : name);
}

void StatWidget::RefreshValue() {
    FarmModel* farm = _farmSystem ? _farmSystem->GetModel(0) : nullptr;
    auto* label = _valueLabel.Get();
    // The farm is required even for the game-wide stats, so Birds and PrestigeMade also wait for
    // it. Their dash appears only when the farm exists and the game model does not.
    if (!farm || !label) return;
    const GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    std::string unit, number;
    switch (_stat) {
        case Stat::ProductValue: label->SetText(platform::Format("{0}", farm->fruitValue)); return;
        case Stat::VehicleCapacity:
            number = ExtensionsUtil::ToNoDecimalsPerMinuteUnit(farm->ToBoxesAmount(farm->vehicleCapacity), unit);
            label->SetText(number + " " + unit);
            return;
        case Stat::Extraction:
            number = ExtensionsUtil::ToNoDecimalsPerMinuteUnit(farm->GetPlantsIncreasePerMin(), unit);
            label->SetText(number + " " + unit);
            return;
        case Stat::ProductSold:
            number = ExtensionsUtil::ToShortNoDecimalsInUnit(farm->GetFruitsProduced(), unit);
            label->SetText(number + " " + unit);
            return;
        case Stat::Birds: label->SetText(model ? std::to_string(model->dronesCaught) : "-"); return;
        case Stat::LifetimeEarning:
            number = model ? ExtensionsUtil::ToShortUnit(model->totalMoneyEarned, unit) : "-";
            label->SetText(WithUnit(number, unit));
            return;
        case Stat::PrestigeMade: label->SetText(model ? std::to_string(model->prestigeDoneCount) : "-"); return;
    }
    // Each enum value returns above, so this is reached only if _stat holds a number outside the
    // enum.
    label->SetText("-");
}

void StatsPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.RefList("statWidgets", _statWidgets);
}

void StatsPopup::Update() {
    if (isVisible()) RefreshAll();
}

void StatsPopup::RefreshAll() {
    for (auto& widget : _statWidgets)
        if (auto* w = widget.Get()) w->RefreshStat();
}

}  // namespace quorvanta
