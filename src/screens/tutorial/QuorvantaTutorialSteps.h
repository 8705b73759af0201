#pragma once
// The game's tutorial steps, placed in the tutorial graphs with their
// parameters (content/tutorials/). Each finds the game's tutorial controller
// on the graph's owner object and reaches the game's systems through it;
// without one it does nothing and finishes. Unless said otherwise a step does
// its work on entry and finishes at once. Menus are fetched by name from the
// menu provider; world objects and effects come from WorldObjectPool.
//
// The tutorial screens, popups and the HUD are here; the world, character and
// sound steps are in QuorvantaWorldSteps.h, the waiting steps and the main
// tutorial's end in QuorvantaWaitSteps.h.
#include <string>

#include "platform/fsm/FsmAction.h"
#include "screens/tutorial/QuorvantaTutorialController.h"
#include "screens/tutorial/TutorialScreens.h"

namespace platform {
class FsmActionRegistry;
}

namespace quorvanta {

class MainMenu;
struct MapFarmModel;

// The controller, its menu provider and the loaded HUD ("MainMenu") of an
// action's graph; the map controller's first farm entry.
QuorvantaTutorialController* GameTutorial(const platform::FsmAction& action);
presentation::MenuProvider* TutorialMenus(const platform::FsmAction& action);
MainMenu* TutorialHud(const platform::FsmAction& action);
MapFarmModel* TutorialFirstMapFarm(QuorvantaTutorialController* tutorial);

class ShowDialog : public platform::FsmAction {
public:
    static constexpr const char* kDefaultSound = "ui_tab_click";
    std::string dialogKey;
    std::string dialogSound;
    TutorialDialogMenu::eType dialogFace = TutorialDialogMenu::eType::MAYOR;
    TutorialDialogMenu::side dialogSide = TutorialDialogMenu::side::LEFT;
    void Reset() override {
        dialogKey.clear();
        dialogSound.clear();
        dialogFace = TutorialDialogMenu::eType::MAYOR;
        dialogSide = TutorialDialogMenu::side::LEFT;
    }
    void Parameters(platform::FsmParameters& p) override {
        p.Text("dialogKey", dialogKey);
        p.Text("dialogSound", dialogSound);
        p.Enum("dialogFace", dialogFace);
        p.Enum("dialogSide", dialogSide);
    }
    void OnEnter() override;
};

class HideDialog : public platform::FsmAction {
public:
    void OnEnter() override;
};

class ShowGoal : public platform::FsmAction {
public:
    std::string titleKey;
    void Parameters(platform::FsmParameters& p) override { p.Text("titleKey", titleKey); }
    void OnEnter() override;
};

class HideGoal : public platform::FsmAction {
public:
    void OnEnter() override;
};

class ShowPopup : public platform::FsmAction {
public:
    std::string titleKey, descriptionKey;
    void Parameters(platform::FsmParameters& p) override {
        p.Text("titleKey", titleKey);
        p.Text("descriptionKey", descriptionKey);
    }
    void OnEnter() override;
};

class ShowTutorialLoadingScreen : public platform::FsmAction {
public:
    void OnEnter() override;
};

class HideTutorialLoadingScreen : public platform::FsmAction {
public:
    void OnEnter() override;
};

class ShowPrestigeScreen : public platform::FsmAction {
public:
    void OnEnter() override;
};

class ShowNotificationPermissionPopup : public platform::FsmAction {
public:
    void OnEnter() override { Finish(); }
};

// Shows the arrow at the named interface element as soon as one exists,
// giving up after an allowance of kAllowanceSeconds.
class ShowUITutorialArrow : public platform::FsmAction {
public:
    static constexpr float kAllowanceSeconds = 3;
    std::string targetTransformName;
    float arrowAngle = 0;
    void Parameters(platform::FsmParameters& p) override {
        p.Text("targetTransformName", targetTransformName);
        p.Float("arrowAngle", arrowAngle);
    }
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override { widget_ = nullptr; }

private:
    platform::Ref<UITutorialArrowWidget> widget_;
    float allowance_ = 0;
};

class HideUITutorialArrows : public platform::FsmAction {
public:
    void OnEnter() override;
};

// The HUD's bars, plants-selector effect and tap-the-screen hint.
class EnableTopMainMenuUI : public platform::FsmAction {
public:
    void OnEnter() override;
};
class DisableTopMainMenuUI : public platform::FsmAction {
public:
    void OnEnter() override;
};
class EnbleBottomMainMenuUI : public platform::FsmAction {
public:
    void OnEnter() override;
};
class DisableBottomMainMenuUI : public platform::FsmAction {
public:
    void OnEnter() override;
};
class ShowPlantsSelectorFx : public platform::FsmAction {
public:
    void OnEnter() override;
};
class HidePlantsSelectorFx : public platform::FsmAction {
public:
    void OnEnter() override;
};
class ShowTapTheScreen : public platform::FsmAction {
public:
    static constexpr const char* kEffect = "FX_TapShutter";
    void OnEnter() override;
};
class HideTapTheScreen : public platform::FsmAction {
public:
    void OnEnter() override;
};

// Every step of the game's tutorials, the framework's included.
void RegisterQuorvantaTutorialSteps(platform::FsmActionRegistry& registry);

}  // namespace quorvanta
