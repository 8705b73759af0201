#pragma once
#include <string>

#include "kernel/bus/MessageBus.h"

namespace kernel {

// Raised at every StartTasks of every task manager.
struct LoadingStartEvent : IMessageBusEvent {
    explicit LoadingStartEvent(float start) : startTime(start) {}
    float startTime;
};

// Raised when a task manager reports boot completion.
struct LoadingEndEvent : IMessageBusEvent {
    LoadingEndEvent(float end, float d, std::string s) : endTime(end), delta(d), scene(std::move(s)) {}
    float endTime;
    float delta;
    std::string scene;
};

}  // namespace kernel
