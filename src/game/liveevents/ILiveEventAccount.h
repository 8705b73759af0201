#pragma once
// What the live-event service reads of the player account: the event, the
// reward and the time of the last reward claimed, as the server's replies
// left them.
#include <string>

namespace quorvanta {

class ILiveEventAccount {
public:
    virtual ~ILiveEventAccount() = default;
    // The event of the last claimed reward; empty when none.
    virtual std::string live_event_id() const = 0;
    // The last claimed reward; empty when none.
    virtual std::string live_event_reward_id() const = 0;
    // Unix seconds of that claim.
    virtual int live_event_reward_time() const = 0;
};

}  // namespace quorvanta
