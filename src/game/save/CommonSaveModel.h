#pragma once
// The values the normal and the event slot share, kept for the whole run of
// the game (one per engine) so that progress made in one slot reaches the
// other: the prestige seeds, the medal levels, the time of the last
// event-save creation and the end times of the shared boosters (every booster
// but TIME_MACHINE). Filled by the first save of the running game; survives
// game restarts; a new engine starts without them.
#include <array>
#include <memory>

#include "game/save/SaveModel.h"

namespace quorvanta {

class GameModel;

class CommonSaveModel {
public:
    // The shared boosters, in the order they are copied.
    static constexpr std::array<BoosterStaticModel::eBoosterId, 6> kCommonBoosters{
        BoosterStaticModel::eBoosterId::BOLT_2,    BoosterStaticModel::eBoosterId::BOLT_4,
        BoosterStaticModel::eBoosterId::BOLT_50,   BoosterStaticModel::eBoosterId::EVENT_100,
        BoosterStaticModel::eBoosterId::ULTRA_QEV, BoosterStaticModel::eBoosterId::MANY_BIRD,
    };

    // Takes the shared values of the running game.
    static void SaveCommonData(const GameModel& model);
    // Gives a record the shared values; nothing before the first SaveCommonData.
    static void LoadCommonData(SaveModel& save);
    // Sets the origin's end time of the booster in the destination; never removes one.
    static void CopyCommonBooster(const BoosterEndTimestamps& origin, BoosterEndTimestamps& destination,
                                  BoosterStaticModel::eBoosterId booster);
    static void SaveLastIdleEventCreation(int time) { state()._lastIdleEventSave = time; }
    static int LoadLastIdleEventCreation() { return state()._lastIdleEventSave; }
    static bool savedBefore() { return state()._savedBefore; }
    // Back to the state of a fresh run.
    static void Clear() { state() = State{}; }

private:
    struct State {
        double _infinitySeeds = 0;
        BoosterEndTimestamps _boosterEndTimestamps;
        bool _savedBefore = false;
        std::shared_ptr<MedalLevels> _medalsLevel = std::make_shared<MedalLevels>();
        int _lastIdleEventSave = 0;
    };
    // The engine's; code that runs without an engine shares one for the process.
    static State& state();
};

}  // namespace quorvanta
