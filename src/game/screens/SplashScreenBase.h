#pragma once
// The start-up scene's loading screen as the game's start-up tasks reach it:
// the label where the bundle download writes its progress. The screens'
// SplashScreen is the one the shipped start-up scene places.
#include "kernel/scenes/LoadingScreen.h"
#include "platform/ui/Graphic.h"

namespace quorvanta {

class SplashScreenBase : public kernel::LoadingScreen {
public:
    platform::Ref<platform::Label> downloadingText;
};

}  // namespace quorvanta
