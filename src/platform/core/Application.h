#pragma once
// The application's run-time settings that the game sets at start-up and the
// device honours: the frame rate the loop aims at, whether the screen may dim
// and sleep while the game runs, and the folder where the application keeps
// its files (save, caches), and whether this is a development build (the
// debug build; a release build is what players get). One per engine.
//
//   platform::Application::Current().targetFrameRate = 60;
#include <string>

namespace platform {

enum class SleepTimeout { SystemSetting, NeverSleep };

class Application {
public:
    static constexpr int kPlatformDefaultFrameRate = -1;

    static Application& Current();

    // Frames per second; kPlatformDefaultFrameRate leaves it to the device.
    int targetFrameRate = kPlatformDefaultFrameRate;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    // The application's persistent data folder; empty until the start-up sets it.
    std::string persistentDataPath;
#ifdef NDEBUG
    static constexpr bool kDevelopmentBuild = false;
#else
    static constexpr bool kDevelopmentBuild = true;
#endif
    bool isDevelopmentBuild = kDevelopmentBuild;
};

}  // namespace platform
