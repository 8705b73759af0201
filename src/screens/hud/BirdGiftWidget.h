#pragma once
// The toast with the money a bonus drone just paid: Show writes the money in
// short units (number and unit apart), shows the toast and hides it 3 s after
// the last Show.
#include "game/screens/MainMenu.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace quorvanta {

class BirdGiftWidget : public platform::Component, public IBirdGiftWidget {
public:
    static constexpr float AUTO_HIDE_SECONDS = 3;

    platform::Ref<platform::Label> moneyLabel;
    platform::Ref<platform::Label> moneyUnitLabel;

    void Deserialize(platform::SceneFields& fields) override;
    void SetMoney(double amount) { money = amount; }
    void Show() override;
    void Hide();

private:
    platform::Routine WaitAndHide();
    platform::RoutineHandle autoHide_;
};

}  // namespace quorvanta
