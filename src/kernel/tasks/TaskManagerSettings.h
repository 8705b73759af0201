#pragma once
// Settings shared by every task and task manager.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace kernel {

struct TaskManagerSettings {
    // Pause between two checks of a task's dependencies and of a manager's boot completion.
    float checkCompletedTaskInterval = 0.016f;
    // Writes the "#Task# " log lines.
    bool enableTaskLogs = false;

    static TaskManagerSettings FromJson(const nlohmann::ordered_json& json);

    template <typename V>
    void Visit(V& v) {
        v("checkCompletedTaskInterval", checkCompletedTaskInterval);
        v("enableTaskLogs", enableTaskLogs);
    }
};

}  // namespace kernel
