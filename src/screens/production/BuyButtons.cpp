/*
 * Provides what buy rows share: price texts and lookups, the switch between the buy buttons and
 * the completed icon, the upgrade effect and one common icon colour. The caller owns the state
 * that Refresh reads and updates, and the scene is touched only when that state changes. Prices
 * are written separately, through SetPriceText.
 */
#include "screens/production/BuyButtons.h"

#include <algorithm>
#include <optional>

#include "game/model/ExtensionsUtil.h"
#include "platform/ui/Graphic.h"

namespace quorvanta {

// A number "1.5" with unit "K" becomes "1.5 K" or "1.5K", depending on the flag.
std::string PriceText(double price, bool blankBeforeUnit) {
    std::string unit;
    const std::string number = ExtensionsUtil::ToShortUnit(price, unit);
    if (unit.empty()) return number;
    return blankBeforeUnit ? number + " " + unit : number + unit;
}

// A missing or empty row costs 0, and a column past the end takes the row's last price: column 5
// of {10, 20, 30} gives 30. The negative check comes first because the cast would turn -1 into a
// huge index.
double PriceAt(const std::vector<std::vector<double>>& rows, int row, size_t column) {
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || rows[static_cast<size_t>(row)].empty()) return 0;
    const auto& r = rows[static_cast<size_t>(row)];
    return r[std::min(column, r.size() - 1)];
}

void BuyButtons::Deserialize(platform::SceneFields& fields, const char* completedField) {
    fields.Ref("upgradeButton", upgradeButton);
    fields.Ref("disabledUpgradeButton", disabledUpgradeButton);
    fields.Ref(completedField, completedIcon);
}

// Both labels get the text, so the price is right whichever button ShowAffordable brings up.
void BuyButtons::SetPriceText(const std::string& text) {
    for (auto* b : {upgradeButton.Get(), disabledUpgradeButton.Get()})
        if (b && b->label) b->label->SetText(text);
}

void BuyButtons::ShowAffordable(bool affordable) {
    SetActive(upgradeButton, affordable);
    SetActive(disabledUpgradeButton, !affordable);
}

void BuyButtons::HideBoth() {
    SetActive(upgradeButton, false);
    SetActive(disabledUpgradeButton, false);
}

void BuyButtons::Refresh(eBuyButtonState& state, bool belowTopLevel, bool affordable) {
    // COMPLETED is final for this state value; a caller reusing it for something unfinished has to
    // set it back to NONE first.
    if (state == eBuyButtonState::COMPLETED) return;
    if (belowTopLevel) {
        // On the first refresh the icon may still be visible, so it is hidden once.
        if (state == eBuyButtonState::NONE) SetActive(completedIcon, false);
        const eBuyButtonState next = affordable ? eBuyButtonState::ENABLED : eBuyButtonState::DISABLED;
        if (next == state) return;
        state = next;
        ShowAffordable(affordable);
        return;
    }
    state = eBuyButtonState::COMPLETED;
    HideBoth();
    SetActive(completedIcon, true);
}

}  // namespace quorvanta

#include "platform/media/ParticleSystem.h"
#include "presentation/pools/SceneObjectPools.h"

namespace quorvanta {

void PlayUiEffect(const std::string& name, platform::GameObject* parent, platform::Vector3 localPosition) {
    WidgetPool* pool = WidgetPool::instance();
    platform::GameObject* effect = pool ? pool->getObject(name) : nullptr;
    if (!effect) return;
    // The parent is set before the local values, which are relative to it. All three are written
    // because a pooled object may still carry those of its last use.
    if (parent) effect->SetParent(parent);
    effect->transform.localPosition = localPosition;
    effect->transform.localEulerAngles = {};
    effect->transform.localScale = {1, 1, 1};
    if (auto* particles = effect->GetComponent<platform::ParticleSystem>()) particles->Play();
}

// Adds up the offsets from the child to just below the row: a button at (10, 5) in a panel at
// (100, 20) gives (110, 25). Rotation and scale are ignored, and z stays 0.
platform::Vector3 LocalPositionIn(platform::GameObject* row, platform::GameObject* child) {
    platform::Vector3 at{};
    for (platform::GameObject* o = child; o && o != row; o = o->parent()) {
        at.x += o->transform.localPosition.x;
        at.y += o->transform.localPosition.y;
    }
    return at;
}

void BuyButtons::PlayUpgradeFx(platform::GameObject* row) {
    if (auto* b = upgradeButton.Get()) PlayUiEffect("FX_UpgradeButton", row, LocalPositionIn(row, b->gameObject()));
}

}  // namespace quorvanta

#include "game/GameController.h"
#include "game/model/GameModel.h"
#include "screens/production/BuyRow.h"

namespace quorvanta {

namespace {

// Read once; empty until then.
std::optional<platform::Color>& AddIconShared() {
    static std::optional<platform::Color> color;
    return color;
}

}  // namespace

// The caller gets a pointer it does not own, or null when no controller is registered.
GameController* ResolveGameController(kernel::DiContainer& container) {
    auto game = container.TryResolve<GameController>();
    return game ? game.get() : nullptr;
}

double CurrentMoney(const GameController* game) { return game && game->model ? game->model->currentMoney : 0; }

const platform::Color& BuyRowAddIconColor(const kernel::IColorLibrary* library) {
    std::optional<platform::Color>& shared = AddIconShared();
    // Without a library nothing is stored, so a later call that has one can still read the colour.
    if (!shared && library) shared = library->GetAssociatedColor("addCropIcon");
    static const platform::Color unread{};
    return shared ? *shared : unread;
}

// The next call with a library reads the colour afresh. References returned earlier from the
// shared colour must not be used after this.
void ResetBuyRowAddIconColor() { AddIconShared().reset(); }

}  // namespace quorvanta
