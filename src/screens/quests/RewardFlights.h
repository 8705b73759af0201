#pragma once
// What the reward screens share: the HUD they lock and release counters on,
// the flying rewards and effects they start from the widget pool at a
// screen's position, and the number texts of their labels.
#include <memory>
#include <string>

#include "platform/math/Vector2.h"

namespace platform {
class GameObject;
}
namespace platform {
class Image;
}
namespace presentation {
class IAssetProvider;
class MenuProvider;
}

namespace quorvanta {

class MainMenu;

// The HUD ("MainMenu") when it is loaded; null otherwise.
MainMenu* FindHud(presentation::MenuProvider* provider);
// The centre of the object on the screen (its RectTransform's), else zero.
platform::Vector2 ScreenCentreOf(const platform::GameObject& object);
// Starts the pooled flying reward ("FlyingGemsWidget" ...) at the point, towards the provider's HUD,
// whose counter it releases on landing; false without a pool or a widget.
bool StartFlyingReward(presentation::MenuProvider* provider, const std::string& widgetName, platform::Vector2 origin);
// Plays the pooled effect ("FX_SpawnInfinity" ...) at the point.
void PlayPooledEffect(const std::string& effectName, platform::Vector2 origin);

// The image shows the named sprite (the asset provider's, when it has it).
void ShowSprite(platform::Image* image, presentation::IAssetProvider* assets, const std::string& spriteName);
// A text of a sheet, formatted with the arguments when there are any.
std::string SheetText(const std::string& key, const char* sheet);
std::string SheetText(const std::string& key, const char* sheet, const std::string& argument);

// The text in lower case.
std::string LowerCase(std::string text);

// A count with no decimals, grouped as every other counter of the game is
// (the device culture's thousands separator: 12,500 in English).
std::string DotNumber(double value);
// A big amount as a long number with its unit and no decimals, the unit after one blank when there is one.
std::string LongNumber(double value);

}  // namespace quorvanta
