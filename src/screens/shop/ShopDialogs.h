#pragma once
// What the shop screens share around a purchase (the wait dialog shown while
// it runs is WaitPopup's own): the message dialog of a refused one, the HUD's
// gems counter lock, the flying rewards and effects taken from the widget
// pool, and the booster texts and icons both booster widgets show.
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "screens/shop/StorePrice.h"

namespace corebase {
class INativeInAppSystem;
}

namespace quorvanta {

class MainMenu;
struct BoosterStaticModel;
struct GameStaticData;

namespace shop {

constexpr const char* kLabelTitleKey = "UI_LABEL_POPUP_TITLE";
constexpr const char* kBoltDescriptionKey = "UI_BOOSTER_INVENTORY_POPUP_BOLT_DESCRIPTION";

// Shows or hides the object of a component or an object; nothing for none.
void SetActive(const platform::Component* component, bool on);
void SetActive(platform::GameObject* object, bool on);

// "LabelPopup" titled "UI_LABEL_POPUP_TITLE" with the text of `messageKey` (sheet "MESSAGES").
void ShowLabelPopup(presentation::MenuProvider* provider, const std::string& messageKey);
// The HUD, when it is loaded.
MainMenu* Hud(presentation::MenuProvider* provider);
void LockGems(presentation::MenuProvider* provider);
void UnlockGems(presentation::MenuProvider* provider);
// A flying reward ("FlyingGemsWidget", "FlyingBoosterWidget") of the widget
// pool started at the object's screen position, landing on the HUD of that
// menu provider; false without a pool or template.
bool SendFlyingWidget(const std::string& widgetName, const platform::GameObject* from,
                      presentation::MenuProvider* provider);
// A pooled effect placed at a screen point (unit scale, no rotation) and played.
bool PlayPooledEffect(const std::string& effectName, platform::Vector2 at);
// The screen position of a UI object's pivot; (0, 0) for none.
platform::Vector2 ScreenPosition(const platform::GameObject* object);

// A resource's name (sheet "RESOURCES") without the blanks the sheet may put around it.
std::string ResourceName(const std::string& resource);
// Counts in the device's culture ("N0").
std::string Count(double value);
// A factor with at most one decimal ("0.#": 2, 2.5).
std::string OneDecimal(float value);
// "$ " and the pseudo-price in the device's culture, the free text, the
// store's display price, or its currency symbol and price value (StorePrice.h).
std::string PriceText(const StorePrice& price, int pseudoprice, const std::string& freeText);

// The booster texts both booster widgets show: the title, then for an
// earnings booster (BOLT_2, BOLT_4, BOLT_50, EVENT_100) the earnings and
// duration lines, for the others the description with the duration.
struct BoosterLabels {
    platform::Label* title = nullptr;
    platform::Label* durationLabel = nullptr;
    platform::Label* earningsLabel = nullptr;
    platform::Label* descriptionLabel = nullptr;
};
void SetBoosterTexts(const BoosterStaticModel& booster, const BoosterLabels& labels);
// The duration as long readable text up to days, in lower case.
std::string LowerCaseDuration(int seconds);
bool IsEarningsBooster(const BoosterStaticModel& booster);
// The sprite named by the booster's icon (the name itself when the provider has none).
void SetSpriteByName(platform::Image* image, const std::string& name, presentation::IAssetProvider* assets);
// The sum of the three bolt boosters' bonuses.
float GetTotalBoosterValueBonus(const GameStaticData& data);
// "UI_BOOSTER_INVENTORY_POPUP_BOLT_DESCRIPTION" with the floor of that sum.
std::string BoltDescription(const GameStaticData& data);

}  // namespace shop
}  // namespace quorvanta
