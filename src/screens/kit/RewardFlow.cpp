/*
 * Runs a rewarded video and decides from its answer whether the reward is granted, and sends a
 * reward flying to its HUD counter, which stays locked while the widget is under way.
 */
#include "screens/kit/RewardFlow.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuProvider.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/hud/MainMenu.h"
#include "services/VideoAdSystem.h"

namespace quorvanta {

void RewardFlow::ShowVideo(services::VideoAdSystem* videos, const kernel::ITimeProvider* clock,
                           const std::string& placement, platform::Component* owner, int& startTimestamp,
                           std::function<void()> grant, std::function<void()> shortFailure) {
    startTimestamp = clock ? clock->Time() : 0;
    if (!videos) {
        if (shortFailure) shortFailure();
        return;
    }
    // The video's answer can come after the screen is gone; this reference is then empty and
    // neither callback runs.
    platform::Ref<platform::Component> alive = owner;
    // Copied because startTimestamp refers to the caller's variable, which may have changed or
    // gone by the time the answer comes.
    const int start = startTimestamp;
    videos->ShowVideo(placement, [alive, clock, start, grant = std::move(grant),
                                  shortFailure = std::move(shortFailure)](bool watched) {
        if (!alive) return;
        const int now = clock ? clock->Time() : start;
        // With a request at 100, a failure at 114 is 14 s old and runs shortFailure, while one at
        // 115 grants. Without a clock the elapsed time is 0, so only a watched video grants.
        if (Grants(watched, start, now)) {
            if (grant) grant();
        } else if (shortFailure) {
            shortFailure();
        }
    });
}

MainMenu* RewardFlow::Hud(presentation::MenuProvider* provider) {
    return provider ? provider->GetMenuNow<MainMenu>(MainMenu::kMenuName) : nullptr;
}

platform::Vector2 RewardFlow::ScreenCenter(const platform::GameObject& object) {
    return platform::RectTransform::ScreenRectOf(object).center();
}

bool RewardFlow::Fly(presentation::MenuProvider* provider, FlyingResourceWidget::eType type, platform::Vector2 origin) {
    MainMenu* hud = Hud(provider);
    const bool gems = type == FlyingResourceWidget::eType::GEMS;
    if (hud) gems ? hud->LockGems() : hud->LockMoney();
    platform::GameObject* object =
        WidgetPool::instance() ? WidgetPool::instance()->getObject(gems ? kGemsWidget : kGoldWidget, true) : nullptr;
    FlyingResourceWidget* widget = object ? object->GetComponent<FlyingResourceWidget>() : nullptr;
    if (!widget) {
        // Nothing will land to release the counter, so the lock taken above is undone here.
        if (hud) gems ? hud->UnlockGems() : hud->UnlockMoney();
        return false;
    }
    widget->_menuProvider = provider;  // the counter it unlocks on landing is this HUD's
    widget->Init(origin);
    return true;
}

}  // namespace quorvanta
