/*
 * Finds the settings object through the current engine's services.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace platform {

Application& Application::Current() { return Engine::Current().Service<Application>(); }

}  // namespace platform
