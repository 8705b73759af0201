/*
 * Looks the application object up among the current engine's services on every call, so nothing is
 * cached here.
 */
#include "platform/Application.h"

#include "platform/Engine.h"

namespace platform {

Application& Application::Current() { return Engine::Current().Service<Application>(); }

}  // namespace platform
