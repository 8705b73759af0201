#pragma once
// The screens a tap on the map opens, as the touch selection reaches them:
// each opens only a loaded screen, and nothing while it is not loaded.
namespace quorvanta {

class FarmModel;

class ISelectionScreens {
public:
    virtual ~ISelectionScreens() = default;
    virtual bool IsPopupOnTop() const = 0;
    // The main screen ("MainMenu") is known.
    virtual bool HasMainMenu() const = 0;
    virtual void OpenResearch(FarmModel& farm) = 0;        // "ResearchPopup"
    virtual void OpenBuyFarm(int farmTypeIndex) = 0;       // "BuyFarmPopup"
    virtual void OpenSilos() = 0;                          // "SilosPopup"
    virtual void OpenShippingDepot(FarmModel& farm) = 0;  // "ShippingDepotPopup"
    virtual void OpenCrop(FarmModel& farm) = 0;            // "CropPopup"
    virtual void OpenEvolution(FarmModel& farm) = 0;       // "EvolutionPopup"
    virtual void OpenPrestige() = 0;                       // "PrestigePopup"
    virtual void OnQuestButtonClick() = 0;                 // the main screen's quest button
    virtual void OnIdleEventButtonClick() = 0;             // the main screen's live-event button
};

}  // namespace quorvanta
