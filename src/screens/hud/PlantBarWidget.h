#pragma once
// A farm tab of the HUD: its radio button (a TabButton shows the farm's name
// and colour), the plant count the HUD writes each frame, the add-plants
// effect a tap on the farm plays and the evolution-ready effect, taken from
// the widget pool while the tab shows it.
//
//   {"type": "PlantBarWidget", "button": "Tabs/Farm0", "plantsLabel": "Tabs/Farm0/Plants",
//    "addPlantsFx": "Tabs/Farm0/AddPlantsFx"}
#include "game/screens/MainMenu.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/RadioButton.h"

namespace quorvanta {

class PlantBarWidget : public platform::Component, public IPlantBarWidget {
public:
    static constexpr const char* kEvolutionFx = "FX_EvolutionReady";

    platform::Ref<presentation::RadioButton> button;
    platform::Ref<platform::Label> plantsLabel;
    platform::Ref<platform::ParticleSystem> addPlantsFx;
    platform::Ref<platform::GameObject> evolutionFx;

    void Deserialize(platform::SceneFields& fields) override;

    // A tab button that stands for a farm is told which one; the widget keeps nothing.
    void SetFarmModel(FarmModel& farm) override;
    void PlayAddPlantsFx() override;
    // The widget and its tab button.
    void Show();
    // Both, and the evolution effect goes back to the widget pool.
    void Hide();
    void ShowEvolutionFx();
    void HideEvolutionFx();
};

}  // namespace quorvanta
