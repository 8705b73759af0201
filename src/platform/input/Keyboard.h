#pragma once
// The keys the game reads, one state per engine (Engine::Service<Keyboard>()).
// The backend reports presses and releases between frames and starts each
// frame with NewFrame; during the frame GetKeyDown answers whether the key
// went down since the previous frame and GetKey whether it is held.
#include <set>

namespace platform {

enum class KeyCode { LeftShift, S, A, B, M };

class Keyboard {
public:
    // Forgets which keys went down during the previous frame.
    void NewFrame() { down_.clear(); }
    void Press(KeyCode key) {
        if (held_.insert(key).second) down_.insert(key);
    }
    void Release(KeyCode key) { held_.erase(key); }
    bool GetKey(KeyCode key) const { return held_.count(key) != 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) != 0; }

private:
    std::set<KeyCode> held_;
    std::set<KeyCode> down_;
};

}  // namespace platform
