#pragma once
// The queue of calls waiting to be sent: one first-in first-out queue per
// priority, urgent calls before normal ones. Calls of the highest priority
// never enter it; the engine sends them at once.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "server/calls/CallBase.h"

namespace server {

class IWebCallScheduler {
public:
    virtual ~IWebCallScheduler() = default;
    virtual void AddRequest(std::shared_ptr<CallBase> call) = 0;
    // The next call to send, or null when every queue is empty.
    virtual std::shared_ptr<CallBase> GetNextCallToProcess() = 0;
    virtual void Clear() = 0;
};

class WebCallDefaultScheduler : public IWebCallScheduler {
public:
    void AddRequest(std::shared_ptr<CallBase> call) override;
    std::shared_ptr<CallBase> GetNextCallToProcess() override;
    void Clear() override;

    // A queue is made the first time its priority is used and never removed.
    std::map<CallBase::ePriority, std::deque<std::shared_ptr<CallBase>>> queue;
    const std::vector<CallBase::ePriority> priorityOrder{CallBase::ePriority::PRIORITY_URGENT,
                                                         CallBase::ePriority::PRIORITY_NORMAL};
};

}  // namespace server
