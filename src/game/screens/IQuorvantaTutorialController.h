#pragma once
// One of the game's tutorials, as the game controller and the prestige
// sequence drive it. The tutorial screens implement it.
namespace quorvanta {

class IQuorvantaTutorialController {
public:
    // The stored progress of a finished tutorial.
    static constexpr int kCompletedProgress = 100000;

    virtual ~IQuorvantaTutorialController() = default;
    virtual bool CanBeEnabled() = 0;
    virtual void Enable(bool forced) = 0;
    virtual bool IsRunning() const = 0;
    // The tutorial's stored progress equals kCompletedProgress.
    virtual bool IsTutorialCompleted() const = 0;
};

}  // namespace quorvanta
