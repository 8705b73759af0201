#pragma once
#include "kernel/MessageBus.h"

namespace presentation {

// Leaving a scene: the bundle provider releases the assets it was asked to
// release then.
struct ExitSceneEvent : kernel::IMessageBusEvent {};

}  // namespace presentation
