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
    s.infinitySeeds = model.infinitySeeds;
    s.medalsLevel = std::make_shared<MedalLevels>();
    for (const auto& medal : model.medals)
        if (medal.level() > 0) (*s.medalsLevel)[medal.templateId()] = medal.level();
    s.lastIdleEventSave = model.lastIdleEventCreation;
    if (model.boosterEndTimestamps)
        for (auto booster : kCommonBoosters)
            CopyCommonBooster(*model.boosterEndTimestamps, s.boosterEndTimestamps, booster);
    s.savedBefore = true;
}

void CommonSaveModel::LoadCommonData(SaveModel& save) {
    const State& s = state();
    if (!s.savedBefore) return;
    save.lastIdleEventCreation = s.lastIdleEventSave;
    save.infinitySeeds = s.infinitySeeds;
    save.medalsLevel = s.medalsLevel;
    if (!save.boosterEndTimestamps) save.boosterEndTimestamps = std::make_shared<BoosterEndTimestamps>();
    for (auto booster : kCommonBoosters) CopyCommonBooster(s.boosterEndTimestamps, *save.boosterEndTimestamps, booster);
}

void CommonSaveModel::CopyCommonBooster(const BoosterEndTimestamps& origin, BoosterEndTimestamps& destination,
                                        BoosterStaticModel::eBoosterId booster) {
    auto it = origin.find(booster);
    if (it != origin.end()) destination[booster] = it->second;
}

}  // namespace quorvanta
