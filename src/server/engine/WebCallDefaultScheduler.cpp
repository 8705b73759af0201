/*
 * Files calls by the priority they report and hands them back in priorityOrder, oldest first
 * within each.
 */
#include "server/engine/WebCallDefaultScheduler.h"

namespace server {

void WebCallDefaultScheduler::AddRequest(std::shared_ptr<CallBase> call) {
    // Read before the move below empties call.
    auto priority = call->priority();
    queue[priority].push_back(std::move(call));
}

std::shared_ptr<CallBase> WebCallDefaultScheduler::GetNextCallToProcess() {
    // A priority missing from priorityOrder would be stored but never returned.
    for (auto priority : priorityOrder) {
        auto it = queue.find(priority);
        if (it == queue.end() || it->second.empty()) continue;
        auto call = std::move(it->second.front());
        it->second.pop_front();
        return call;
    }
    return nullptr;
}

void WebCallDefaultScheduler::Clear() {
    for (auto& [priority, calls] : queue) calls.clear();
}

}  // namespace server
