#pragma once
// The game's settings asset lives with the kernel, whose installer binds it.
#include "kernel/GameSettings.h"
