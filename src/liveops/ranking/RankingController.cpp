/*
 * Keeps received rankings and their arrival times in two maps keyed by ranking id, and judges
 * freshness from the times alone. Data enters through set_rankings, which updates both maps;
 * GetRanking and IsRankingExpired read them and start no request. RefreshRanking issues the server
 * call and reports its outcome, while the rankings themselves arrive through the property that
 * Visit exposes.
 */
#include "liveops/ranking/RankingController.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"

namespace corebase {

// Does not return null: an unreadable asset, a missing field or a value that is not a number
// leaves the struct's default duration in place.
std::shared_ptr<RankingSettings> RankingSettings::Load(const std::string& contentRoot, const std::string& name) {
    auto settings = std::make_shared<RankingSettings>();
    auto json = platform::Content::ReadSettings(contentRoot, name);
    if (!json) {
        platform::Log::Warning("#Ranking# The settings asset '" + name + "' cannot be read; rankings expire after " +
                               std::to_string(static_cast<int>(settings->expirationDuration)) + " s");
        return settings;
    }
    auto duration = json->find("expirationDuration");
    if (duration != json->end() && duration->is_number()) settings->expirationDuration = duration->get<float>();
    return settings;
}

}  // namespace corebase

namespace ranking {

// Null settings are replaced by defaults because IsRankingExpired dereferences settings_ without a
// check.
template <typename T>
RankingController<T>::RankingController(std::shared_ptr<corebase::RankingSettings> settings,
                                        std::shared_ptr<server::CallFactory> callFactory, Clock clock)
    : settings_(settings ? std::move(settings) : std::make_shared<corebase::RankingSettings>()),
      callFactory_(std::move(callFactory)),
      clock_(std::move(clock)) {}

template <typename T>
double RankingController<T>::Now() const {
    if (clock_) return clock_();
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->realtimeSinceStartup() : 0.0;
}

// Age is not considered, so an expired ranking is still returned until a newer one replaces it.
template <typename T>
std::shared_ptr<corebase::IRankingModel> RankingController<T>::GetRanking(const std::string& rankingId) {
    auto it = _ranking.find(rankingId);
    return it == _ranking.end() ? nullptr : it->second;
}

template <typename T>
bool RankingController<T>::IsRankingExpired(const std::string& rankingId) {
    auto it = _lastRankingRefresh.find(rankingId);
    if (it == _lastRankingRefresh.end()) return true;
    // The subtraction is done in double and then narrowed. With a duration of 1800, a ranking that
    // arrived at 100 s expires at exactly 1900 s.
    return static_cast<float>(Now() - it->second) >= settings_->expirationDuration;
}

template <typename T>
void RankingController<T>::set_rankings(const Rankings& incoming) {
    const double now = Now();
    // Old entries are erased first because emplace does not overwrite an existing key. A null
    // ranking therefore drops the cached one yet still restarts its clock.
    for (const auto& [id, ranking] : incoming) {
        _ranking.erase(id);
        _lastRankingRefresh[id] = now;
    }
    for (const auto& [id, ranking] : incoming)
        if (ranking) _ranking.emplace(id, ranking);
}

template <typename T>
void RankingController<T>::RefreshRanking(const std::string&, Action onSuccess, Action onError) {
    // When no call can be created, onError runs before this method returns.
    auto call = callFactory_ ? callFactory_->Create<server::CallRefreshRanking>() : nullptr;
    if (!call) {
        if (onError) onError();
        return;
    }
    call->Call([onSuccess](server::CallBase&) { if (onSuccess) onSuccess(); },
               [onError](server::CallBase&) { if (onError) onError(); });
}

template class RankingController<corebase::RankingModel>;

}  // namespace ranking
