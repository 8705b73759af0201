#pragma once
// One past fight of the player against another player, as the player state
// holds it.
#include <map>
#include <string>

#include "data/DataRecord.h"

namespace corebase {

struct CombatLogEntryDynamicModel : DataRecord {
    std::string id;
    int time = 0;  // server seconds of the fight
    std::string opponentId;
    std::string opponentNick;
    int opponentElo = 0;
    int opponentLevel = 0;
    std::string opponentClanId;
    std::string opponentClanName;
    std::map<std::string, std::string> opponentClanVisuals;
    std::string context;  // where the fight happened
    bool isVictory = false;
    int eloDelta = 0;
    std::map<std::string, int> resourceDeltas;
    std::map<std::string, int> itemDeltas;
    bool isDefense = false;  // the player was attacked
    bool isRevenge = false;
    bool isRevengeAvailable = false;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("time", time);
        v("opponentId", opponentId);
        v("opponentNick", opponentNick);
        v("opponentElo", opponentElo);
        v("opponentLevel", opponentLevel);
        v("opponentClanId", opponentClanId);
        v("opponentClanName", opponentClanName);
        v("opponentClanVisuals", opponentClanVisuals);
        v("context", context);
        v("isVictory", isVictory);
        v("eloDelta", eloDelta);
        v("resourceDeltas", resourceDeltas);
        v("itemDeltas", itemDeltas);
        v("isDefense", isDefense);
        v("isRevenge", isRevenge);
        v("isRevengeAvailable", isRevengeAvailable);
    }
};

}  // namespace corebase
