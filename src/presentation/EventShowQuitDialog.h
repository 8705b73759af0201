#pragma once
// Asks the game to show its quit dialog (posted by the back key when nothing
// else takes it).
#include "kernel/bus/MessageBus.h"

namespace presentation {

struct EventShowQuitDialog : kernel::IMessageBusEvent {};

}  // namespace presentation
