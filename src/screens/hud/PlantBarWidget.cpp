/*
 * Switches a farm's tab on and off as a unit and manages the effects attached to it. Button
 * handling depends on the runtime type: a TabButton does its own showing and hiding, while a plain
 * radio button has its object toggled directly. The evolution effect is borrowed from the widget
 * pool, and evolutionFx marks the loan, so at most one is held and hiding the tab returns it.
 */
#include "screens/hud/PlantBarWidget.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/TabButton.h"

namespace quorvanta {

void PlantBarWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("button", button);
    fields.Ref("plantsLabel", plantsLabel);
    fields.Ref("addPlantsFx", addPlantsFx);
}

void PlantBarWidget::SetFarmModel(FarmModel& farm) {
    if (auto* tab = dynamic_cast<TabButton*>(button.Get())) tab->SetFarmModel(&farm);
}

void PlantBarWidget::PlayAddPlantsFx() {
    if (auto* fx = addPlantsFx.Get()) fx->Play();
}

void PlantBarWidget::Show() {
    gameObject()->SetActive(true);
    auto* b = button.Get();
    if (!b) return;
    if (auto* tab = dynamic_cast<TabButton*>(b))
        tab->Show();
    else
        b->gameObject()->SetActive(true);
}

void PlantBarWidget::Hide() {
    // Comes first so that the effect, which sits under the button, is handed back before its
    // parent is deactivated.
    HideEvolutionFx();
    if (auto* tab = dynamic_cast<TabButton*>(button.Get()))
        tab->Hide();
    else if (auto* b = button.Get())
        b->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void PlantBarWidget::ShowEvolutionFx() {
    if (evolutionFx || !WidgetPool::instance()) return;
    platform::GameObject* fx = WidgetPool::instance()->getObject(kEvolutionFx, true);
    if (!fx) return;
    // Recorded before the particle is looked up, so HideEvolutionFx can return the object even if
    // it has no particle component.
    evolutionFx = fx;
    if (auto* particle = fx->GetComponent<PooledParticleBase>()) {
        particle->SetParentTransform(button ? button->gameObject() : gameObject());
        if (auto* effect = particle->effect.Get()) effect->Play();
    }
}

void PlantBarWidget::HideEvolutionFx() {
    platform::GameObject* fx = evolutionFx.Get();
    evolutionFx = nullptr;
    if (fx && WidgetPool::instance()) WidgetPool::instance()->unloadObject(fx, true, 0);
}

}  // namespace quorvanta
