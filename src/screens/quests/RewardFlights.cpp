/*
 * Holds the helpers that reward screens call to find the HUD, start pooled widgets and effects at
 * a screen point, and set sprites and texts. They keep no state of their own; the widget pool and
 * the localization service are reached through their global instances. Missing pieces are
 * tolerated: a null provider, pool, image or component leads to a null, a zero point, false or no
 * action.
 */
#include "screens/quests/RewardFlights.h"

#include <cctype>
#include <cmath>

#include "game/model/ExtensionsUtil.h"
#include "platform/assets/Asset.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/IAssetProvider.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuProvider.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/hud/FlyingResourceWidget.h"
#include "screens/hud/MainMenu.h"

namespace quorvanta {

MainMenu* FindHud(presentation::MenuProvider* provider) {
    return provider ? provider->GetMenuNow<MainMenu>(MainMenu::kMenuName) : nullptr;
}

platform::Vector2 ScreenCentreOf(const platform::GameObject& object) {
    return object.GetComponent<platform::RectTransform>() ? platform::RectTransform::ScreenRectOf(object).center()
                                                           : platform::Vector2{};
}

// On false nothing was started, so a caller that locked a HUD counter must release it itself.
bool StartFlyingReward(presentation::MenuProvider* provider, const std::string& widgetName, platform::Vector2 origin) {
    platform::GameObject* object = WidgetPool::instance() ? WidgetPool::instance()->getObject(widgetName, true) : nullptr;
    auto* widget = object ? object->GetComponent<FlyingResourceWidget>() : nullptr;
    if (!widget) return false;
    widget->_menuProvider = provider;  // the pooled widget lands on this HUD's counter
    widget->Init(origin);
    return true;
}

void PlayPooledEffect(const std::string& effectName, platform::Vector2 origin) {
    platform::GameObject* fx = WidgetPool::instance() ? WidgetPool::instance()->getObject(effectName, true) : nullptr;
    if (!fx) return;
    // Placed before Play, so that the effect starts at the given point.
    if (auto* rect = fx->GetComponent<platform::RectTransform>()) rect->SetPosition(origin);
    if (auto* particle = fx->GetComponent<PooledParticleBase>())
        if (auto* effect = particle->effect.Get()) effect->Play();
}

void ShowSprite(platform::Image* image, presentation::IAssetProvider* assets, const std::string& spriteName) {
    if (!image) return;
    auto* sprite = assets ? assets->ProvideResourceByName<platform::Sprite>(spriteName) : nullptr;
    // If the provider has no such sprite, the image is given the requested name itself.
    image->SetSprite(sprite ? sprite->name() : spriteName);
}

std::string SheetText(const std::string& key, const char* sheet) {
    return platform::LocalizationService::Get().GetText(key, sheet);
}

std::string SheetText(const std::string& key, const char* sheet, const std::string& argument) {
    return platform::LocalizationService::Get().GetFormattedText(key, sheet, argument);
}

std::string LowerCase(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be. The text is changed byte by byte, not by whole UTF-8
    // characters.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string DotNumber(double value) { return DoubleExtensions::ToDotSeparated(value, "N0"); }

// The unit is an output of the conversion: "12" with unit "K" gives "12 K", and an empty unit
// gives "12" with no trailing blank.
std::string LongNumber(double value) {
    std::string unit;
    const std::string number = ExtensionsUtil::ToLongNoDecimalsUnit(value, unit);
    return unit.empty() ? number : number + " " + unit;
}

}  // namespace quorvanta
