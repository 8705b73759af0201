#pragma once
#include "kernel/bus/MessageBus.h"

namespace presentation {

// Leaving a scene: the bundle provider releases the assets it was asked to
// release then.
struct ExitSceneEvent : kernel::IMessageBusEvent {};

}  // namespace presentation
