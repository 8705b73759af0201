#pragma once
// A call engine that keeps every call handed to it instead of sending it: a
// test inspects the calls and ends them with the replies it chooses.
#include <memory>
#include <vector>

#include "server/calls/CallBase.h"
#include "server/engine/IWebCallEngine.h"

namespace testsupport {

struct KeptCallsEngine : server::IWebCallEngine {
    std::vector<std::shared_ptr<server::CallBase>> calls;
    void AddNewCall(std::shared_ptr<server::CallBase> call) override { calls.push_back(std::move(call)); }
    void InitEngine() override {}
    void Stop() override {}
};

}  // namespace testsupport
