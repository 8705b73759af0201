/*
 * Carries shared progress between save slots through one State held in memory. SaveCommonData
 * copies it out of the running game, and LoadCommonData overwrites the matching fields of a
 * record, which it leaves untouched until a first save has happened.
 */
#include "game/save/CommonSaveModel.h"

#include "game/model/GameModel.h"
#include "platform/core/Engine.h"

namespace quorvanta {

CommonSaveModel::State& CommonSaveModel::state() {
    if (auto* engine = platform::Engine::TryCurrent()) return engine->Service<State>();
    static State withoutEngine;
    return withoutEngine;
}

void CommonSaveModel::SaveCommonData(const GameModel& model) {
    State& s = state();
    s._infinitySeeds = model.infinitySeeds;
    // A new map is made instead of clearing the old one, since records filled by LoadCommonData
    // still point to that one. Medals at level 0 are left out.
    s._medalsLevel = std::make_shared<MedalLevels>();
    for (const auto& medal : model.medals)
        if (medal.level() > 0) (*s._medalsLevel)[medal.templateId()] = medal.level();
    s._lastIdleEventSave = model.lastIdleEventCreation;
    // Without booster times in the model, the ones kept earlier stay.
    if (model.boosterEndTimestamps)
        for (auto booster : kCommonBoosters)
            CopyCommonBooster(*model.boosterEndTimestamps, s._boosterEndTimestamps, booster);
    s._savedBefore = true;
}

void CommonSaveModel::LoadCommonData(SaveModel& save) {
    const State& s = state();
    if (!s._savedBefore) return;
    save.lastIdleEventCreation = s._lastIdleEventSave;
    save.infinitySeeds = s._infinitySeeds;
    save.medalsLevel = s._medalsLevel;
    // The copy below writes into this map, so a record without one gets it first.
    if (!save.boosterEndTimestamps) save.boosterEndTimestamps = std::make_shared<BoosterEndTimestamps>();
    for (auto booster : kCommonBoosters)
        CopyCommonBooster(s._boosterEndTimestamps, *save.boosterEndTimestamps, booster);
}

void CommonSaveModel::CopyCommonBooster(const BoosterEndTimestamps& origin, BoosterEndTimestamps& destination,
                                        BoosterStaticModel::eBoosterId booster) {
    auto it = origin.find(booster);
    if (it != origin.end()) destination[booster] = it->second;
}

}  // namespace quorvanta
