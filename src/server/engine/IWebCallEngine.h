#pragma once
// The engine every call is handed to; see WebCallJsonEngine.
#include <memory>

namespace server {

class CallBase;

class IWebCallEngine {
public:
    virtual ~IWebCallEngine() = default;
    // Takes a call whose Call has run: three tries, then queued (or sent at once).
    virtual void AddNewCall(std::shared_ptr<CallBase> call) = 0;
    // Starts (or restarts) the send loop.
    virtual void InitEngine() = 0;
    // Forgets every queued and running call, then starts again empty.
    virtual void Stop() = 0;
};

}  // namespace server
