#pragma once
// A sales service that counts what it is asked.
#include "data/ISalesSystem.h"

namespace testsupport {

class RecordingSalesSystem : public corebase::ISalesSystem {
public:
    void RefreshWarehouses() override { ++refreshCount; }
    int refreshCount = 0;
};

}  // namespace testsupport
