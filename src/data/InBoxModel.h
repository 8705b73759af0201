#pragma once
// The player's server inbox as the player state holds it ("inbox"), replaced
// by every reply that carries one. Its messages stay as the server wrote them.
#include "data/DataRecord.h"
#include "kernel/json/JsonConverters.h"

namespace corebase {

struct InBoxModel : DataRecord {
    kernel::JsonTree messages;

    template <typename V>
    void Visit(V& v) {
        v("messages", messages);
    }
};

}  // namespace corebase
