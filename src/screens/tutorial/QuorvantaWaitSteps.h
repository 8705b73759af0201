#pragma once
// The tutorial steps that wait for the player (they finish on a later frame
// and drop what they remembered on exit and on reset) and the end of the main
// tutorial, which gives the player the whole game back.
#include <optional>

#include "platform/fsm/FsmAction.h"
#include "platform/scene/Object.h"

namespace platform {
class FsmActionRegistry;
}
namespace presentation {
class BasicMenu;
}

namespace quorvanta {

class CropPopup;
class FarmSystem;
class GameController;
class QuorvantaTutorialController;
class TutorialGoalMenu;

// Fills the goal bar with a value over its target each frame; done once the
// value reaches the target.
class GoalBarWait : public platform::FsmAction {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override { Reset(); }

protected:
    // Nothing while the value cannot be read.
    virtual std::optional<double> Value() const = 0;
    virtual double Target() const = 0;
    platform::Ref<QuorvantaTutorialController> tutorial_;

private:
    platform::Ref<TutorialGoalMenu> goal_;
};

// The first farm's plants.
class WaitUntilPlants : public GoalBarWait {
public:
    int targetPlants = 0;
    void Parameters(platform::FsmParameters& p) override { p.Int("targetPlants", targetPlants); }

protected:
    std::optional<double> Value() const override;
    double Target() const override { return targetPlants; }
};

// The money the sales have brought.
class WaitUntilMoney : public GoalBarWait {
public:
    float targetMoney = 0;
    void Parameters(platform::FsmParameters& p) override { p.Float("targetMoney", targetMoney); }

protected:
    std::optional<double> Value() const override;
    double Target() const override { return targetMoney; }
};

// Shows the crop popup's tutorial arrow; done once the first farm's second
// kitchen is built and the crop popup closed.
class WaitUntilCrop2Built : public platform::FsmAction {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override { Reset(); }

private:
    FarmSystem* farmSystem_ = nullptr;
    platform::Ref<CropPopup> popup_;
};

// Done while the popup is not visible (at once when it never was shown), or,
// with mustBeSeen, once it has been seen visible and is not any more.
class WaitUntilPopupClosed : public platform::FsmAction {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override { Reset(); }

protected:
    WaitUntilPopupClosed(const char* menuName, bool mustBeSeen) : menuName_(menuName), mustBeSeen_(mustBeSeen) {}

private:
    const char* menuName_;
    bool mustBeSeen_;
    bool seen_ = false;
    platform::Ref<presentation::BasicMenu> popup_;
};

class WaitUntilEvolutionPopupClosed : public WaitUntilPopupClosed {
public:
    WaitUntilEvolutionPopupClosed() : WaitUntilPopupClosed("EvolutionPopup", false) {}
};
class WaitUntilResearchPopupClosed : public WaitUntilPopupClosed {
public:
    WaitUntilResearchPopupClosed() : WaitUntilPopupClosed("ResearchPopup", true) {}
};
class WaitUntilShippingDepotPopupClosed : public WaitUntilPopupClosed {
public:
    WaitUntilShippingDepotPopupClosed() : WaitUntilPopupClosed("ShippingDepotPopup", true) {}
};

// Done once the game loop has been seen stopped (a transition runs) and runs again.
class WaitUntilGameLoopBack : public platform::FsmAction {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override { Reset(); }

private:
    platform::Ref<GameController> game_;
    bool seenDisabled_ = false;
};

class WaitUntilEvolved : public WaitUntilGameLoopBack {};
class WaitUntilPrestige : public WaitUntilGameLoopBack {};

class MainFinishTutorial : public platform::FsmAction {
public:
    void OnEnter() override;
};

void RegisterQuorvantaWaitSteps(platform::FsmActionRegistry& registry);

}  // namespace quorvanta
