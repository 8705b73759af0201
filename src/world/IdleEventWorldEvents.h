#pragma once
// The world's view of the live-event service: the mode, the running or
// announced event, its index and icon and the time left, read from the
// game's live-event system on every call (nothing is cached, so the map
// follows the clock and the mode as they change).
#include "world/IWorldEvents.h"

namespace quorvanta {

class IdleEventSystem;

class IdleEventWorldEvents : public IWorldEvents {
public:
    explicit IdleEventWorldEvents(IdleEventSystem& events) : events_(events) {}

    bool IsIdleEventModeActive() const override;
    bool IsNormalSceneModeActive() const override;
    bool IsIdleEventActive() const override;
    bool IsIdleEventActiveForAd() const override;
    int GetCurrentEventIndex() const override;
    double GetTimeLeftForCurrentActiveEvent() const override;
    double GetTimeLeftForCurrentActiveEventForAd() const override;
    std::string GetCurrentEventIcon() const override;

private:
    IdleEventSystem& events_;
};

}  // namespace quorvanta
