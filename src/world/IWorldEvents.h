#pragma once
// What the world reads of the live-event service: the mode the map shows,
// the running or announced event, its index (which picks the event belt,
// products and props) and its time left. The live-event service implements it.
#include <string>

namespace quorvanta {

class IWorldEvents {
public:
    virtual ~IWorldEvents() = default;
    virtual bool IsIdleEventModeActive() const = 0;
    virtual bool IsNormalSceneModeActive() const = 0;
    // An event is running, respectively announced ahead of its start.
    virtual bool IsIdleEventActive() const = 0;
    virtual bool IsIdleEventActiveForAd() const = 0;
    // The index of the running (or announced) event; 0 when none.
    virtual int GetCurrentEventIndex() const = 0;
    // Seconds left of the running event, and until the announced one starts.
    virtual double GetTimeLeftForCurrentActiveEvent() const = 0;
    virtual double GetTimeLeftForCurrentActiveEventForAd() const = 0;
    // The current event's icon sprite ("" when none).
    virtual std::string GetCurrentEventIcon() const = 0;
};

}  // namespace quorvanta
