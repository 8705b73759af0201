#pragma once
// A reward on its way to the HUD: coins to the money counter, gems to the
// gems counter, a booster to the booster inventory button. The granting
// screen takes the widget from the widget pool ("FlyingGoldWidget",
// "FlyingGemsWidget", "FlyingBoosterWidget"), locks the HUD counter it flies
// to (MainMenu::LockMoney or LockGems) and calls Init with the screen point
// it starts from. The widget plays its spawn effect there, flies for 1 s to
// its target, plays its finish effect, unlocks the counter (which then shows
// the new total) and goes back to the pool. The flight dies with the widget;
// a widget disabled before it landed unlocks its counter.
#include <memory>
#include <string>

#include "platform/media/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTypes.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/IUISoundPlayer.h"

namespace quorvanta {

class MainMenu;

class FlyingResourceWidget : public platform::Component, public kernel::IInjectable {
public:
    enum class eType { GOLD = 0, GEMS = 1, BOOSTER = 2 };
    static constexpr float FLIGHT_SECONDS = 1;
    static constexpr const char* kStartSound = "ui_win_resource";
    static constexpr const char* kEndSound = "ui_count_resource";

    eType type = eType::GOLD;
    std::string spawnFxName;
    platform::Ref<platform::ParticleSystem> trailFx;
    std::string finishFxName;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnDisable() override;

    void Init(platform::Vector2 origin);
    bool isFlying() const { return flight_.IsActive(); }

private:
    MainMenu* Hud() const;
    platform::Vector2 Target() const;
    void Land();
    void UnlockCounter() const;
    void PlayEffect(const std::string& name, platform::Vector2 at) const;

    platform::Tween flight_;
};

}  // namespace quorvanta
