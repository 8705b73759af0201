#pragma once
// The tutorial steps that wait for the player (they finish on a later frame
// and drop what they remembered on exit and on reset) and the end of the main
// tutorial, which gives the player the whole game back.
#include <optional>
#include <type_traits>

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

// A step that waits for the player: what it remembers on enter it drops on
// exit as on reset.
class PlayerWait : public platform::FsmAction {
public:
    void OnExit() override { Reset(); }
};

// Fills the goal bar with a value over its target each frame; done once the
// value reaches the target.
class GoalBarWait : public PlayerWait {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

protected:
    // Nothing while the value cannot be read.
    virtual std::optional<double> Value() const = 0;
    virtual double Target() const = 0;
    platform::Ref<QuorvantaTutorialController> tutorial_;

private:
    platform::Ref<TutorialGoalMenu> goal_;
};

// A goal bar whose target is one parameter of the step, read as the int or
// the float (`T`) the tutorial states.
template <typename T>
class GoalBarTargetWait : public GoalBarWait {
public:
    T target = 0;
    void Parameters(platform::FsmParameters& p) override {
        if constexpr (std::is_same_v<T, int>)
            p.Int(parameter_, target);
        else
            p.Float(parameter_, target);
    }

protected:
    explicit GoalBarTargetWait(const char* parameter) : parameter_(parameter) {}
    double Target() const override { return target; }

private:
    const char* parameter_;
};

// The first farm's plants ("targetPlants").
class WaitUntilPlants : public GoalBarTargetWait<int> {
public:
    WaitUntilPlants() : GoalBarTargetWait("targetPlants") {}

protected:
    std::optional<double> Value() const override;
};

// The money the sales have brought ("targetMoney").
class WaitUntilMoney : public GoalBarTargetWait<float> {
public:
    WaitUntilMoney() : GoalBarTargetWait("targetMoney") {}

protected:
    std::optional<double> Value() const override;
};

// Shows the crop popup's tutorial arrow; done once the first farm's second
// kitchen is built and the crop popup closed.
class WaitUntilCrop2Built : public PlayerWait {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    FarmSystem* farmSystem_ = nullptr;
    platform::Ref<CropPopup> popup_;
};

// Done while the popup is not visible (at once when it never was shown), or,
// with mustBeSeen, once it has been seen visible and is not any more.
class WaitUntilPopupClosed : public PlayerWait {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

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
class WaitUntilGameLoopBack : public PlayerWait {
public:
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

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
