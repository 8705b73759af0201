#pragma once
// The actions the state-machine package brings with it, for any graph:
//
//   {"class": "Wait", "time": 1.5}   finishes once that many seconds of game
//                                    time have passed in its state
//
// RegisterStockActions adds them to a registry beside an area's own actions.
#include "platform/fsm/FsmAction.h"

namespace platform {

class FsmActionRegistry;

class FsmWait : public FsmAction {
public:
    float time = 1;
    void Reset() override { time = 1; }
    void Parameters(FsmParameters& p) override { p.Float("time", time); }
    void OnEnter() override;
    void OnUpdate() override;

private:
    float left_ = 0;
};

void RegisterStockActions(FsmActionRegistry& registry);

}  // namespace platform
