/*
 * Registers the rankings controller and answers a refresh request with a warning and the error
 * action.
 */
#include "liveops/DIRankingInstaller.h"

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"

namespace Game {

// The success action is unnamed because it is not called; onError may be empty and runs before
// this returns.
void RankingController::RefreshRanking(const std::string& rankingId, Action, Action onError) {
    platform::Log::Warning("#Ranking# No rankings service yet; the ranking " + rankingId + " is not refreshed");
    if (onError) onError();
}

void DIRankingInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<RankingController>().AsSingle().NonLazy();
    container.Bind<corebase::IRankingController>().FromResolve<RankingController>();
}

}  // namespace Game
