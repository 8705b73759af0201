#include "screens/production/BuyButtons.h"

#include "game/model/ExtensionsUtil.h"
#include "platform/ui/Graphic.h"

namespace quorvanta {

std::string PriceText(double price, bool blankBeforeUnit) {
    std::string unit;
    const std::string number = ExtensionsUtil::ToShortUnit(price, unit);
    if (unit.empty()) return number;
    return blankBeforeUnit ? number + " " + unit : number + unit;
}

void BuyButtons::Deserialize(platform::SceneFields& fields, const char* completedField) {
    fields.Ref("upgradeButton", upgradeButton);
    fields.Ref("disabledUpgradeButton", disabledUpgradeButton);
    fields.Ref(completedField, completedIcon);
}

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
    if (state == eBuyButtonState::COMPLETED) return;
    if (belowTopLevel) {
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
    if (parent) effect->SetParent(parent);
    effect->transform.localPosition = localPosition;
    effect->transform.localEulerAngles = {};
    effect->transform.localScale = {1, 1, 1};
    if (auto* particles = effect->GetComponent<platform::ParticleSystem>()) particles->Play();
}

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
