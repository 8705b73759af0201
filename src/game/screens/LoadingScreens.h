#pragma once
// The full-screen transition screens that the evolution, prestige and
// ancient-seed sequences open and drive. The game screens implement them.
#include "platform/math/Color.h"

namespace quorvanta {

class FarmModel;

class ITransitionLoadingScreen {
public:
    virtual ~ITransitionLoadingScreen() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// "EvolutionLoadingScreen": shows the farm that just evolved.
class IEvolutionLoadingScreen : public ITransitionLoadingScreen {
public:
    static constexpr const char* kMenuName = "EvolutionLoadingScreen";
    FarmModel* farmModel = nullptr;
};

// A screen that counts seeds over from "earned" to "total".
class ISeedsLoadingScreen : public ITransitionLoadingScreen {
public:
    virtual void SetTotalSeeds(double seeds) = 0;
    virtual void SetSeedsEarned(double seeds) = 0;
    // Shows the panel with the two seed counts.
    virtual void ShowUiCanvasGroup() = 0;
};

// "PrestigeLoadingScreen".
class IPrestigeLoadingScreen : public ISeedsLoadingScreen {
public:
    static constexpr const char* kMenuName = "PrestigeLoadingScreen";
    // Black or white behind the effects.
    virtual void SetBackgroundColor(const platform::Color& color) = 0;
};

// "ArcaneLoadingScreen": the ancient seeds.
class IArcaneLoadingScreen : public ISeedsLoadingScreen {
public:
    static constexpr const char* kMenuName = "ArcaneLoadingScreen";
};

}  // namespace quorvanta
