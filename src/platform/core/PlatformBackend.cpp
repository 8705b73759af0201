/*
 * Picks the backend at start-up, trying a window first and falling through to headless, so
 * OpenBackend returns an opened backend on either path.
 */
#include "platform/core/PlatformBackend.h"

#include "platform/core/Log.h"

namespace platform {

bool HeadlessBackend::Screenshot(const std::string& path) {
    Log::Error("Screenshot '" + path + "' not written: the headless backend draws no frames");
    return false;
}

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay(const EnvironmentReader& getEnv) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = getEnv(variable); value && *value) return true;
    return false;
}

}  // namespace

std::unique_ptr<PlatformBackend> OpenBackend(Engine& engine, bool forceHeadless, const BackendFactory& makeWindow,
                                             const EnvironmentReader& getEnv) {
    // An empty makeWindow is tested here because calling an empty std::function throws.
    if (!forceHeadless && makeWindow && HasDisplay(getEnv)) {
        // A window that was made but did not open is destroyed when this if statement ends, before
        // the headless backend is created.
        if (auto window = makeWindow(); window && window->Open(engine)) {
            Log::Info("Backend: " + window->name());
            return window;
        }
        Log::Warning("Backend: the window could not be opened; running headless");
    }
    auto headless = std::make_unique<HeadlessBackend>();
    headless->Open(engine);
    Log::Info("Backend: headless");
    return headless;
}

}  // namespace platform
