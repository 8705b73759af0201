#pragma once
// The rankings last received from the server, by ranking id, each with the
// moment it arrived (seconds of real time since start-up). A ranking is
// expired when it never arrived or arrived `expirationDuration` seconds ago
// or more; a refresh asks the server, whose reply (the member "rankingData"
// of the call, bound to this controller) assigns `rankings`:
//
//   {"rankings": {"elo": {"ranking": [{"id_user": "U1", "nick": "Ann", "ranking_score": 30}],
//                         "position": 1, "score": 30}}}
//
// Each ranking the reply names replaces the cached one and restarts its
// clock; rankings of other ids stay as they were. A restart of the
// application starts with an empty cache.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "liveops/IRankingController.h"
#include "liveops/ranking/RankingSettings.h"

namespace server {
class CallFactory;
}

namespace ranking {

template <typename T>
class RankingController : public corebase::IRankingController {
public:
    using Rankings = std::map<std::string, std::shared_ptr<T>>;
    using Clock = std::function<double()>;

    // Without a clock, the engine's real time since start-up.
    explicit RankingController(std::shared_ptr<corebase::RankingSettings> settings = nullptr,
                               std::shared_ptr<server::CallFactory> callFactory = nullptr, Clock clock = {});

    std::shared_ptr<corebase::IRankingModel> GetRanking(const std::string& rankingId) override;
    bool IsRankingExpired(const std::string& rankingId) override;
    void RefreshRanking(const std::string& rankingId, Action onSuccess, Action onError) override;

    const Rankings& rankings() const { return _ranking; }
    void set_rankings(const Rankings& incoming);

    template <typename V>
    void Visit(V& v) {
        v.Property(
            "rankings", [this] { return _ranking; }, [this](Rankings incoming) { set_rankings(incoming); });
    }

private:
    double Now() const;

    std::shared_ptr<corebase::RankingSettings> settings_;
    std::shared_ptr<server::CallFactory> callFactory_;
    Clock clock_;
    Rankings _ranking;
    std::map<std::string, double> _lastRankingRefresh;
};

extern template class RankingController<corebase::RankingModel>;

}  // namespace ranking

namespace Game {
using RankingController = ranking::RankingController<corebase::RankingModel>;
}  // namespace Game
