/*
 * Gives the shop's widgets small helpers for what surrounds a purchase: popups and the HUD reached
 * through the menu provider, objects taken from the widget pool, and localized texts. The helpers
 * keep no state of their own; the caller passes in the provider, labels or image, and those that
 * are null are skipped. LockGems and UnlockGems are separate calls that the caller has to pair.
 * SendFlyingWidget reports whether a reward is under way, which tells the caller whether it must
 * unlock the counter itself.
 */
#include "screens/shop/ShopDialogs.h"

#include <cmath>

#include "data/INativeInAppSystem.h"
#include "game/model/BoosterStaticModel.h"
#include "game/model/GameStaticModel.h"
#include "kernel/extensions/IntExtensions.h"
#include "kernel/extensions/StringExtensions.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/Localization.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/dialogs/LabelPopup.h"
#include "screens/hud/FlyingResourceWidget.h"
#include "screens/hud/MainMenu.h"

namespace quorvanta::shop {

namespace {

platform::ILocalization& Texts() { return platform::LocalizationService::Get(); }

}  // namespace

void SetActive(const platform::Component* component, bool on) {
    if (component) component->gameObject()->SetActive(on);
}

void SetActive(platform::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void ShowLabelPopup(presentation::MenuProvider* provider, const std::string& messageKey) {
    if (!provider) return;
    // The key is captured by value because the popup may be delivered after this function has
    // returned, when the caller's string can be gone.
    provider->GetMenu<LabelPopup>(LabelPopup::kMenuName, [messageKey](LabelPopup* popup) {
        if (!popup) return;
        popup->SetTitleText(Texts().GetText(kLabelTitleKey, "UI"));
        popup->SetDescriptionText(Texts().GetText(messageKey, "MESSAGES"));
        popup->Show();
    });
}

MainMenu* Hud(presentation::MenuProvider* provider) {
    return provider ? provider->GetMenuNow<MainMenu>("MainMenu") : nullptr;
}

// With no HUD there is no counter to lock and the call does nothing, so a purchase can run without
// one.
void LockGems(presentation::MenuProvider* provider) {
    if (auto* hud = Hud(provider)) hud->LockGems();
}

void UnlockGems(presentation::MenuProvider* provider) {
    if (auto* hud = Hud(provider)) hud->UnlockGems();
}

platform::Vector2 ScreenPosition(const platform::GameObject* object) {
    if (!object) return {};
    if (auto* rect = object->GetComponent<platform::RectTransform>()) return rect->position();
    // An object without a RectTransform has no position of that kind, so the centre of its screen
    // rectangle is used.
    return platform::RectTransform::ScreenRectOf(*object).center();
}

bool SendFlyingWidget(const std::string& widgetName, const platform::GameObject* from,
                      presentation::MenuProvider* provider) {
    auto* pool = WidgetPool::instance();
    platform::GameObject* copy = pool ? pool->getObject(widgetName, true) : nullptr;
    // A missing pool, a missing object and an object without the component all end as a null
    // widget and share the failure branch below.
    auto* widget = copy ? copy->GetComponent<FlyingResourceWidget>() : nullptr;
    if (!widget) {
        platform::Log::Error("#SHOP# no " + widgetName + " in the widget pool");
        // An object of the wrong kind goes back to the pool instead of staying taken out. A copy
        // exists only when the pool does, so the pool needs no test here.
        if (copy) pool->unloadObject(copy, true, 0);
        return false;
    }
    // A widget that already has a menu provider keeps it; the caller's is used only to fill an
    // empty one, and before Init starts the widget.
    if (!widget->_menuProvider.Get()) widget->_menuProvider = provider;
    widget->Init(ScreenPosition(from));
    return true;
}

// True means that an object was taken from the pool. An object without a RectTransform or a
// particle component still counts, though it is then not placed or not played.
bool PlayPooledEffect(const std::string& effectName, platform::Vector2 at) {
    auto* pool = WidgetPool::instance();
    platform::GameObject* fx = pool && !effectName.empty() ? pool->getObject(effectName, true) : nullptr;
    if (!fx) return false;
    // A pooled object can still carry the scale of an earlier use.
    fx->transform.localScale = {1, 1, 1};
    if (auto* rect = fx->GetComponent<platform::RectTransform>()) rect->SetPosition(at);
    if (auto* particle = fx->GetComponent<PooledParticleBase>())
        if (auto* effect = particle->effect.Get()) effect->Play();
    return true;
}

std::string ResourceName(const std::string& resource) {
    std::string text = Texts().GetText(resource, "RESOURCES");
    const auto first = text.find_first_not_of(' ');
    // A text that is empty or all blanks ends here, since substr would throw with npos as its
    // start. Otherwise " Gems " has its first letter at 1 and its last at 4, so 4 - 1 + 1 = 4
    // characters are kept.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Count(double value) {
    return platform::NumberFormat::Format(value, "N0", kernel::IntExtensions::GetCurrentCultureInfo().numberFormat);
}

std::string OneDecimal(float value) {
    return platform::NumberFormat::Format(static_cast<double>(value), "0.#",
                                          kernel::IntExtensions::GetCurrentCultureInfo().numberFormat);
}

std::string PriceText(const StorePrice& price, int pseudoprice, const std::string& freeText) {
    // Wraps the two fixed values as functions for the general PriceText, which calls them before
    // it returns, so capturing freeText by reference is enough. A pseudo-price of 5 gives "$ 5".
    return PriceText(price, [pseudoprice] { return "$ " + Count(pseudoprice); }, [&freeText] { return freeText; });
}

bool IsEarningsBooster(const BoosterStaticModel& booster) {
    using Id = BoosterStaticModel::eBoosterId;
    return booster.id == Id::BOLT_2 || booster.id == Id::BOLT_4 || booster.id == Id::BOLT_50 ||
           booster.id == Id::EVENT_100;
}

std::string LowerCaseDuration(int seconds) {
    return kernel::StringExtensions::ToLower(kernel::IntExtensions::ToLongReadableTime(
        seconds, -1, kernel::TIME_UNIT::SECOND, kernel::TIME_UNIT::DAY));
}

void SetBoosterTexts(const BoosterStaticModel& booster, const BoosterLabels& labels) {
    using Id = BoosterStaticModel::eBoosterId;
    // The enum name doubles as the localization key: ULTRA_QEV reads its title under "ULTRA_QEV"
    // and its description under "ULTRA_QEV_DESC".
    const std::string name(platform::EnumName(booster.id));
    if (labels.title) labels.title->SetText(Texts().GetText(name, "BOOSTERS"));
    auto show = [](platform::Label* label, bool on) {
        if (label) label->gameObject()->SetActive(on);
    };
    // Each of the two layouts switches all three lines on or off, because the same labels may have
    // shown a booster of the other kind before.
    if (IsEarningsBooster(booster)) {
        if (labels.earningsLabel)
            labels.earningsLabel->SetText(Texts().GetFormattedText("BO_EARNINGS", "BOOSTERS", OneDecimal(booster.bonus)));
        if (labels.durationLabel) labels.durationLabel->SetText(LowerCaseDuration(booster.duration));
        show(labels.earningsLabel, true);
        show(labels.durationLabel, true);
        show(labels.descriptionLabel, false);
        return;
    }
    // The title is already set by now; for an id of neither kind the other labels keep their text
    // and visibility.
    if (booster.id != Id::ULTRA_QEV && booster.id != Id::MANY_BIRD && booster.id != Id::TIME_MACHINE) {
        platform::Log::Error("Description not defined for the booster with id = " + name);
        return;
    }
    if (labels.descriptionLabel)
        labels.descriptionLabel->SetText(
            Texts().GetFormattedText(name + "_DESC", "BOOSTERS", LowerCaseDuration(booster.duration)));
    show(labels.descriptionLabel, true);
    show(labels.earningsLabel, false);
    show(labels.durationLabel, false);
}

void SetSpriteByName(platform::Image* image, const std::string& name, presentation::IAssetProvider* assets) {
    if (!image) return;
    auto* sprite = assets ? assets->ProvideResourceByName<platform::Sprite>(name) : nullptr;
    image->SetSprite(sprite ? sprite->name() : name);
}

float GetTotalBoosterValueBonus(const GameStaticData& data) {
    using Id = BoosterStaticModel::eBoosterId;
    float total = 0;
    // EVENT_100 is left out of the sum although IsEarningsBooster counts it. A booster missing
    // from the data adds nothing.
    for (Id id : {Id::BOLT_2, Id::BOLT_4, Id::BOLT_50})
        if (auto booster = data.GetBooster(id)) total += booster->bonus;
    return total;
}

std::string BoltDescription(const GameStaticData& data) {
    // The text takes a whole number, so bonuses that add up to 7.5 are shown as 7.
    const int floor = static_cast<int>(std::floor(GetTotalBoosterValueBonus(data)));
    return Texts().GetFormattedText(kBoltDescriptionKey, "UI", std::to_string(floor));
}

}  // namespace quorvanta::shop
