#pragma once
// The game's rankings controller, bound as one instance made when the
// container starts, and IRankingController resolved to it.
//
// Until the rankings service arrives the controller holds no ranking: every
// ranking is expired and absent, and a refresh runs its error action.
#include <memory>
#include <string>

#include "kernel/di/Installer.h"
#include "liveops/IRankingController.h"

namespace Game {

class RankingController : public corebase::IRankingController {
public:
    std::shared_ptr<corebase::IRankingModel> GetRanking(const std::string&) override { return nullptr; }
    bool IsRankingExpired(const std::string&) override { return true; }
    void RefreshRanking(const std::string& rankingId, Action onSuccess, Action onError) override;
};

class DIRankingInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace Game
