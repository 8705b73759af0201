#pragma once
// What the save suites share: the player's account as the save system reads
// it, and a save record built from the few values the choice rules compare.
#include <cstdint>
#include <string>
#include <vector>

#include "game/save/ISaveAccount.h"
#include "game/save/SaveModel.h"

namespace savetest {

inline constexpr const char* kSaveUser = "0123456781234xyz";

// An account of the given id, online or not, with the time its data was last saved.
struct FakeSaveAccount : quorvanta::ISaveAccount {
    std::string id = kSaveUser;
    bool offline = false;
    int32_t savedTime = 0;
    std::string UserId() const override { return id; }
    bool IsOffline() const override { return offline; }
    int32_t DataSavedTime() const override { return savedTime; }
    void SetDataSavedTime(int32_t time) override { savedTime = time; }
};

// A starter save of the type with the infinity seeds, one farm per level,
// that many medals (each at level 1) and the timestamp.
inline quorvanta::SaveModel SaveRecord(double seeds, const std::vector<int>& levels, int medals, int timestamp,
                                       quorvanta::SaveType type = quorvanta::SaveType::Normal) {
    quorvanta::SaveModel s = quorvanta::SaveModel::CreateStarterSave(type);
    s.infinitySeeds = seeds;
    s.farms.emplace();
    for (int level : levels) {
        quorvanta::SaveFarmModel f;
        f.level = level;
        s.farms->push_back(f);
    }
    for (int i = 0; i < medals; ++i) (*s.medalsLevel)["M" + std::to_string(i)] = 1;
    s.timestamp = timestamp;
    return s;
}

}  // namespace savetest
