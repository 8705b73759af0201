#pragma once
// An observable set of flags of a fixed count. Observers of `active` are told
// whenever the bits are replaced, and on every change made through the
// operations below (a notice is forced even when the array compares equal).
#include <string>
#include <vector>

#include "platform/core/ReactiveProperty.h"

namespace quorvanta {

class BitState {
public:
    explicit BitState(int count = 0);

    platform::ReactiveProperty<std::vector<bool>> active;

    int Count() const { return static_cast<int>(active.Value().size()); }
    void Resize(int count);
    void SetActiveDirect(int index, bool on);
    bool GetActiveDirect(int index) const;
    void ToggleActiveDirect(int index);
    void Clear();
    // Every bit the filter has on is on here.
    bool AreAllOn(const BitState& filter) const;
    // No bit the filter has on is on here.
    bool AreAllOff(const BitState& filter) const;
    // "[0,1,0,1]"
    std::string ToString() const;

private:
    void CheckIndex(int index) const;
};

}  // namespace quorvanta
