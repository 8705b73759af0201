/*
 * Writes a stored amount into two labels and keeps one hide timer in autoHide_, which Show
 * restarts and Hide stops.
 */
#include "screens/hud/BirdGiftWidget.h"

#include "game/model/ExtensionsUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void BirdGiftWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("moneyLabel", moneyLabel);
    fields.Ref("moneyUnitLabel", moneyUnitLabel);
}

void BirdGiftWidget::Show() {
    std::string unit;
    std::string number = ExtensionsUtil::ToShortUnit(money, unit);
    if (auto* l = moneyLabel.Get()) l->SetText(number);
    if (auto* l = moneyUnitLabel.Get()) l->SetText(unit);
    gameObject()->SetActive(true);
    // The running timer is stopped first: after a second Show at 2 s it would otherwise hide the
    // toast at 3 s instead of 5 s.
    StopRoutine(autoHide_);
    if (gameObject()->activeInHierarchy()) autoHide_ = StartRoutine(WaitAndHide());
}

void BirdGiftWidget::Hide() {
    StopRoutine(autoHide_);
    gameObject()->SetActive(false);
}

platform::Routine BirdGiftWidget::WaitAndHide() {
    co_await platform::WaitSeconds(AUTO_HIDE_SECONDS);
    Hide();
}

}  // namespace quorvanta
