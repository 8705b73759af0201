/*
 * Moves a pooled widget from a screen point to a HUD element and releases the counter there on
 * arrival. Init starts the effects and the tween, and the tween's completion calls Land, which
 * finishes and gives the widget back. flight_ tells OnDisable whether a flight was cut short, so
 * the unlock happens on either path.
 */
#include "screens/hud/FlyingResourceWidget.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/hud/MainMenu.h"

namespace quorvanta {

void FlyingResourceWidget::Deserialize(platform::SceneFields& fields) {
    const std::string name = fields.String("resourceType", "GOLD");  // "type" names the component
    // A name that matches neither GEMS nor BOOSTER becomes GOLD.
    type = name == "GEMS" ? eType::GEMS : name == "BOOSTER" ? eType::BOOSTER : eType::GOLD;
    spawnFxName = fields.String("spawnFxName", spawnFxName);
    fields.Ref("trailFx", trailFx);
    finishFxName = fields.String("finishFxName", finishFxName);
}

void FlyingResourceWidget::Inject(kernel::DiContainer& container) {
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    if (auto sounds = container.TryResolve<presentation::IUISoundPlayer>()) _musicSystem = sounds;
}

void FlyingResourceWidget::OnDisable() {
    // Taken away before it landed: the counter it was flying to is not left locked.
    if (!flight_.IsActive()) return;
    flight_.Kill();
    UnlockCounter();
}

void FlyingResourceWidget::UnlockCounter() const {
    MainMenu* hud = Hud();
    if (!hud) return;
    // BOOSTER matches neither test: a booster flies to a button, which has no counter lock.
    if (type == eType::GEMS) hud->UnlockGems();
    if (type == eType::GOLD) hud->UnlockMoney();
}

MainMenu* FlyingResourceWidget::Hud() const {
    auto* provider = _menuProvider.Get();
    return provider ? provider->GetMenuNow<MainMenu>(MainMenu::kMenuName) : nullptr;
}

platform::Vector2 FlyingResourceWidget::Target() const {
    MainMenu* hud = Hud();
    const platform::GameObject* target = nullptr;
    if (hud) {
        if (type == eType::GOLD && hud->moneyLabel) target = hud->moneyLabel->gameObject();
        if (type == eType::GEMS && hud->gemsLabel) target = hud->gemsLabel->gameObject();
        if (type == eType::BOOSTER && hud->boosterInventoryButton) target = hud->boosterInventoryButton->gameObject();
    }
    // Without a HUD or a matching element the flight heads for a default point, so it still ends
    // in Land.
    return target ? platform::RectTransform::ScreenRectOf(*target).center() : platform::Vector2{};
}

void FlyingResourceWidget::PlayEffect(const std::string& name, platform::Vector2 at) const {
    if (name.empty() || !WidgetPool::instance()) return;
    platform::GameObject* fx = WidgetPool::instance()->getObject(name, true);
    if (!fx) return;
    if (auto* rect = fx->GetComponent<platform::RectTransform>()) rect->SetPosition(at);
    if (auto* particle = fx->GetComponent<PooledParticleBase>())
        if (auto* effect = particle->effect.Get()) effect->Play();
}

void FlyingResourceWidget::Init(platform::Vector2 origin) {
    PlayEffect(spawnFxName, origin);
    if (_musicSystem) _musicSystem->PlayUISound(kStartSound, "");
    auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    if (!rect) {
        platform::Log::Error("FlyingResourceWidget '" + gameObject()->name() + "' has no RectTransform: it lands at once");
        // Landing at once still releases the counter lock taken by the caller; a plain return
        // would leave it held.
        Land();
        return;
    }
    rect->SetPosition(origin);
    if (auto* trail = trailFx.Get()) trail->Play();
    // A widget started again in mid-flight drops its old tween, so two tweens don't move the same
    // rect.
    flight_.Kill();
    platform::Ref<FlyingResourceWidget> self = this;
    flight_ = platform::UiTweens::MoveTo(rect, Target(), FLIGHT_SECONDS).SetTarget(this).OnComplete([self] {
        if (auto* widget = self.Get()) widget->Land();
    });
}

void FlyingResourceWidget::Land() {
    PlayEffect(finishFxName, Target());
    if (_musicSystem) _musicSystem->PlayUISound(kEndSound, "");
    // Cleared before the widget is given back or switched off, so that OnDisable finds no active
    // flight and doesn't unlock a second time.
    flight_ = {};
    UnlockCounter();
    if (WidgetPool::instance())
        WidgetPool::instance()->unloadObject(gameObject(), true, 0);
    else
        gameObject()->SetActive(false);
}

}  // namespace quorvanta
