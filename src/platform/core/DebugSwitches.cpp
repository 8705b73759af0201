/*
 * Keeps pointers to developers' flags beside a handle to each owner, and reads them through Live,
 * which filters out entries whose owner is gone.
 */
#include "platform/core/DebugSwitches.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace platform {

DebugSwitches& DebugSwitches::Current() { return Engine::Current().Service<DebugSwitches>(); }

int DebugSwitches::Add(const Object* owner, std::string label, bool* flag) {
    if (!owner || !flag) throw std::invalid_argument("DebugSwitches::Add needs an owner and a flag for " + label);
    entries_.push_back({{nextId_, std::move(label), flag}, Ref<Object>(const_cast<Object*>(owner))});
    return nextId_++;
}

void DebugSwitches::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.data.id == id; });
}

// Dead entries stay in entries_ until Remove; they are only left out of the copy.
std::vector<DebugSwitches::Switch> DebugSwitches::Live() const {
    std::vector<Switch> out;
    for (const auto& e : entries_)
        if (e.owner) out.push_back(e.data);
    return out;
}

bool DebugSwitches::Toggle(const std::string& label) {
    // The copies share the flag pointer, so the flip reaches the owner's own variable; with equal
    // labels the first added wins.
    for (const auto& s : Live())
        if (s.label == label) {
            *s.flag = !*s.flag;
            return true;
        }
    return false;
}

}  // namespace platform
