#pragma once
// What every buying row of the production screens shares: the buy button and
// its greyed twin carrying the same price text, the completed icon, the
// price texts in the game's short-unit notation and the farm's discount.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "presentation/kit/BasicButton.h"
#include "screens/kit/WidgetToggles.h"

namespace quorvanta {

// A price p with a discount fraction m costs p - p x m.
inline double Discounted(double price, double multiplier) { return price - price * multiplier; }

// The short-unit form of a price ("1.500 K"): with a blank before the unit,
// or with the unit directly after the number.
std::string PriceText(double price, bool blankBeforeUnit = true);
// A capacity in the same notation, the unit directly after the number ("1.5K").
inline std::string CapacityText(double value) { return PriceText(value, false); }
// The entry of a table by level for the row's labels; 0 outside the table.
inline double LevelValue(const std::vector<double>& values, int level) {
    return level >= 0 && static_cast<size_t>(level) < values.size() ? values[static_cast<size_t>(level)] : 0;
}
// Entry `column` of price row `row` (the last entry when the row is shorter); 0 without one.
double PriceAt(const std::vector<std::vector<double>>& rows, int row, size_t column);

using widgets::SetActive;
using widgets::SetText;

// What a buying row shows: nothing yet, its buy button, the greyed twin, or
// the completed icon at the top level.
enum class eBuyButtonState { NONE = 0, ENABLED = 1, DISABLED = 2, COMPLETED = 3 };

struct BuyButtons {
    platform::Ref<presentation::BasicButton> upgradeButton, disabledUpgradeButton;
    platform::Ref<platform::GameObject> completedIcon;

    // "upgradeButton", "disabledUpgradeButton" and the completed icon's field.
    void Deserialize(platform::SceneFields& fields, const char* completedField);
    void SetPriceText(const std::string& text);
    // The buy button when affordable, else the greyed one.
    void ShowAffordable(bool affordable);
    void HideBoth();
    // The row's button for its level: below the top level the buy button or
    // its greyed twin, at it the completed icon for good. `state` changes (and
    // the objects with it) only when what shows changes.
    void Refresh(eBuyButtonState& state, bool belowTopLevel, bool affordable);
    // The upgrade effect on the buy button, played under `row`.
    void PlayUpgradeFx(platform::GameObject* row);
};

}  // namespace quorvanta

namespace quorvanta {
// A UI effect of the widget pool played under `parent` at a local position
// (scale 1, no rotation); nothing when the pool or the effect is missing.
void PlayUiEffect(const std::string& name, platform::GameObject* parent, platform::Vector3 localPosition = {});
// The local position of a child object within `row` (its own local position when a direct child).
platform::Vector3 LocalPositionIn(platform::GameObject* row, platform::GameObject* child);
}  // namespace quorvanta
