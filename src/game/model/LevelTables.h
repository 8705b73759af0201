#pragma once
// Tables of the game data indexed by a level: any level past the last entry
// takes the last entry. Levels come from saves, so a negative one reads the
// first entry, and an empty table reads as absent (the fallback).
#include <cstddef>
#include <vector>

namespace quorvanta {

template <typename T>
T LevelEntry(const std::vector<T>& table, int level, T fallback = T{}) {
    if (table.empty()) return fallback;
    if (level <= 0) return table.front();
    const auto i = static_cast<size_t>(level);
    return i < table.size() ? table[i] : table.back();
}

// A row of a table of rows (prices by farm type index, then by level), or null.
template <typename T>
const std::vector<T>* LevelRow(const std::vector<std::vector<T>>& rows, int index) {
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(index)];
}

}  // namespace quorvanta
