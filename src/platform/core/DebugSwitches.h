#pragma once
// On/off switches for developers, one list per engine: components register a
// flag of theirs under a label (the game controller's pause), and the window
// backend's debug overlay shows each as a check box. A switch is dropped
// once its owner is destroyed, so no flag is touched after its owner is gone.
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

class DebugSwitches {
public:
    struct Switch {
        int id;
        std::string label;
        bool* flag;
    };

    static DebugSwitches& Current();

    // `flag` must live as long as `owner`.
    int Add(const Object* owner, std::string label, bool* flag);
    void Remove(int id);
    // The switches whose owners are alive, in the order they were added.
    std::vector<Switch> Live() const;
    // Flips the switch of that label; false when there is none.
    bool Toggle(const std::string& label);

private:
    struct Entry {
        Switch data;
        Ref<Object> owner;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace platform
