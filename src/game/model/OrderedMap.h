#pragma once
// The game's id maps keep the order in which the designers' data lists its
// keys ("the first farm of that type", a farm's research list, the event
// scan): they are the kernel's insertion-ordered map.
#include "kernel/collections/OrderedMap.h"

namespace quorvanta {

template <typename K, typename V>
using OrderedMap = kernel::OrderedMap<K, V>;

}  // namespace quorvanta
