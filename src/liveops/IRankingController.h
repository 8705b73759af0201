#pragma once
// The rankings the server computes, as the season rewards and the ranking
// refresh call use them: one ranking is an ordered list of player entries
// with the player's own place and score.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace corebase {

struct RankingItemModel {
    std::string id_user;
    std::string nick;
    int ranking_score = 0;

    const std::string& Id() const { return id_user; }

    template <typename V>
    void Visit(V& v) {
        v("id_user", id_user);
        v("nick", nick);
        v("ranking_score", ranking_score);
    }
};

class IRankingModel {
public:
    virtual ~IRankingModel() = default;
    virtual int GetRankingCount() const = 0;
    // An index outside the list is an argument error.
    virtual const RankingItemModel& GetRankingItem(int index) const = 0;
    virtual int position() const = 0;
    virtual void set_position(int position) = 0;
};

struct RankingModel : IRankingModel {
    std::vector<RankingItemModel> ranking;  // first place first
    int position_ = 0;
    int score = 0;

    int GetRankingCount() const override { return static_cast<int>(ranking.size()); }
    const RankingItemModel& GetRankingItem(int index) const override {
        if (index < 0 || index >= GetRankingCount())
            throw std::out_of_range("RankingModel::GetRankingItem: index " + std::to_string(index) + " of " +
                                    std::to_string(GetRankingCount()) + " entries");
        return ranking[static_cast<size_t>(index)];
    }
    int position() const override { return position_; }
    void set_position(int position) override { position_ = position; }

    template <typename V>
    void Visit(V& v) {
        v("ranking", ranking);
        v("position", position_);
        v("score", score);
    }
};

class IRankingController {
public:
    using Action = std::function<void()>;
    virtual ~IRankingController() = default;
    // The cached ranking, or null.
    virtual std::shared_ptr<IRankingModel> GetRanking(const std::string& rankingId) = 0;
    // True when the ranking was never refreshed or its refresh is too old.
    virtual bool IsRankingExpired(const std::string& rankingId) = 0;
    // Asks the server for fresh rankings; runs `onSuccess` or `onError` (each when given).
    virtual void RefreshRanking(const std::string& rankingId, Action onSuccess, Action onError) = 0;
};

}  // namespace corebase
