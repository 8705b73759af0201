/*
 * Adapts the live-event system to the interface the world reads, turning a missing event into
 * plain default values and time spans into seconds.
 */
#include "world/IdleEventWorldEvents.h"

#include "game/liveevents/IdleEventSystem.h"

namespace quorvanta {

bool IdleEventWorldEvents::IsIdleEventModeActive() const { return events_.IsIdleEventModeActive(); }

bool IdleEventWorldEvents::IsNormalSceneModeActive() const { return events_.IsNormalSceneModeActive(); }

bool IdleEventWorldEvents::IsIdleEventActive() const { return events_.IsIdleEventActive(); }

bool IdleEventWorldEvents::IsIdleEventActiveForAd() const { return events_.IsIdleEventActiveForAd(); }

int IdleEventWorldEvents::GetCurrentEventIndex() const {
    auto event = events_.GetCurrentIdleEvent();
    // An event whose index is 0 looks the same as no event here, so callers that must tell them
    // apart need IsIdleEventActive or IsIdleEventActiveForAd.
    return event ? event->index : 0;
}

double IdleEventWorldEvents::GetTimeLeftForCurrentActiveEvent() const {
    // TotalSeconds gives the whole span, so 90 minutes come out as 5400.
    return events_.GetTimeLeftForCurrentActiveEvent().TotalSeconds();
}

double IdleEventWorldEvents::GetTimeLeftForCurrentActiveEventForAd() const {
    return events_.GetTimeLeftForCurrentActiveEventForAd().TotalSeconds();
}

std::string IdleEventWorldEvents::GetCurrentEventIcon() const {
    auto event = events_.GetCurrentIdleEvent();
    return event ? event->icon : std::string();
}

}  // namespace quorvanta
