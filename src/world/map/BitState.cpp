/*
 * Keeps the flags in a reactive array and changes them by copying the array, editing the copy and
 * storing it with a forced notice. The single-bit calls check their index first, while the filter
 * tests compare whole sets bit by bit and change nothing.
 */
#include "world/map/BitState.h"

#include <algorithm>
#include <stdexcept>

namespace quorvanta {

BitState::BitState(int count) : active(std::vector<bool>(static_cast<size_t>(std::max(count, 0)), false)) {}

// Valid indexes run from 0 to Count() - 1, so an empty set rejects every index.
void BitState::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("BitState: bit " + std::to_string(index) + " of " + std::to_string(Count()) +
                                "; Resize first");
}

void BitState::Resize(int count) {
    count = std::max(count, 0);
    if (count == Count()) return;
    // The old bits are copied out because the next line replaces them with cleared ones. Growing
    // [1,0,1] to five gives [1,0,1,0,0]; shrinking it to two gives [1,0].
    std::vector<bool> old = active.Value();
    active.SetValue(std::vector<bool>(static_cast<size_t>(count), false));
    std::vector<bool> bits = active.Value();
    std::copy_n(old.begin(), std::min(old.size(), bits.size()), bits.begin());
    active.SetValueAndForceNotify(std::move(bits));
}

void BitState::SetActiveDirect(int index, bool on) {
    CheckIndex(index);
    // Setting a bit to the value it already has sends no notice.
    if (active.Value()[static_cast<size_t>(index)] == on) return;
    std::vector<bool> bits = active.Value();
    bits[static_cast<size_t>(index)] = on;
    active.SetValueAndForceNotify(std::move(bits));
}

bool BitState::GetActiveDirect(int index) const {
    CheckIndex(index);
    return active.Value()[static_cast<size_t>(index)];
}

void BitState::ToggleActiveDirect(int index) {
    CheckIndex(index);
    std::vector<bool> bits = active.Value();
    bits[static_cast<size_t>(index)] = !bits[static_cast<size_t>(index)];
    active.SetValueAndForceNotify(std::move(bits));
}

// The count is kept, and observers are told even if no bit was on.
void BitState::Clear() { active.SetValueAndForceNotify(std::vector<bool>(active.Value().size(), false)); }

bool BitState::AreAllOn(const BitState& filter) const {
    const auto &mine = active.Value(), &theirs = filter.active.Value();
    // Only indexes found in both sets are compared. For [1,0,1], the filter [1,0,0] passes and
    // [0,1,0] fails; a filter with nothing on passes.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (theirs[i] && !mine[i]) return false;
    return true;
}

bool BitState::AreAllOff(const BitState& filter) const {
    const auto &mine = active.Value(), &theirs = filter.active.Value();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (theirs[i] && mine[i]) return false;
    return true;
}

std::string BitState::ToString() const {
    std::string out = "[";
    const auto& bits = active.Value();
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i) out += ",";
        out += bits[i] ? "1" : "0";
    }
    return out + "]";
}

}  // namespace quorvanta
