/*
 * Looks up boosters, tutorials, researches and medals in the running game's state, and moves
 * tutorial progress forward.
 */
#include "game/model/GameModel.h"

namespace quorvanta {

int GameModel::GetBoosterEndTimestamp(eBoosterId id) const {
    if (!boosterEndTimestamps) return -1;
    auto it = boosterEndTimestamps->find(id);
    return it == boosterEndTimestamps->end() ? -1 : it->second;
}

int GameModel::GetTutorialProgress(const std::string& tutorialId) const {
    if (!tutorialProgress) return -1;
    auto it = tutorialProgress->find(tutorialId);
    return it == tutorialProgress->end() ? -1 : it->second;
}

void GameModel::SetTutorialProgress(const std::string& tutorialId, int progress) {
    if (!tutorialProgress) tutorialProgress = std::make_shared<TutorialProgress>();
    auto [it, added] = tutorialProgress->try_emplace(tutorialId, progress);
    // With 3 stored, passing 5 stores 5 and passing 2 leaves 3; once kTutorialFinished is stored,
    // even a larger number is ignored.
    if (!added && it->second != kTutorialFinished && it->second < progress) it->second = progress;
}

// The pointer aims into the vector itself, so it must not be kept across a change that adds or
// removes researches.
ResearchModel* GameModel::GetResearchByTemplateId(const std::string& templateId) {
    for (auto& r : premiumResearches)
        if (r.templateId() == templateId) return &r;
    return nullptr;
}

MedalModel* GameModel::GetMedalByTemplateId(const std::string& templateId) {
    for (auto& m : medals)
        if (m.templateId() == templateId) return &m;
    return nullptr;
}

}  // namespace quorvanta
