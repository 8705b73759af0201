#pragma once
// The device's games service: the platform's sign-in and player identity,
// and the signed-in player's achievements, as the sign-in code and the
// achievement code use them. A sign-in ends in a callback with a success
// flag and the service's info text; the achievement operations answer later,
// on the main thread, through their callbacks.
//
// An achievement is known to the service by its id; the service keeps for the
// player whether it is completed and its percent completed (an incremental
// achievement counts steps towards it).
//
// UnavailableGamesService: no games service on the device; every sign-in
// fails, nobody is signed in, and every achievement operation fails.
// LocalGamesService (platform/device/LocalGamesService.h): the one the game
// runs with on this machine, keeping the achievements in the preferences.
// ScriptedGamesService answers with the outcomes a test queues or sets.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One of the player's achievements as the service reports it.
struct AchievementRecord {
    std::string id;
    bool completed = false;
    double percentCompleted = 0;
    bool operator==(const AchievementRecord&) const = default;
};

class IGamesService {
public:
    using SignInCallback = std::function<void(bool success, const std::string& info)>;
    // None when the service delivered no list.
    using AchievementsCallback = std::function<void(std::optional<std::vector<AchievementRecord>>)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~IGamesService() = default;
    // Makes this the application's active games service.
    virtual void Activate() = 0;
    // Signs the local user in, asking the user when `interactive`.
    virtual void Authenticate(bool interactive, SignInCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user's id; empty when nobody is signed in.
    virtual std::string LocalUserId() const = 0;
    virtual void SignOut() = 0;
    // Opens the service's achievements screen; `closed` runs when the player
    // leaves it (at once where the service has none).
    virtual void ShowAchievementsUI(std::function<void()> closed) {
        if (closed) closed();
    }

    // The signed-in player's achievements.
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    // Sets the achievement's progress to `percent` (100 completes it).
    virtual void ReportProgress(const std::string& id, double percent, ReportCallback callback) = 0;
    // Adds steps to an incremental achievement.
    virtual void IncrementAchievement(const std::string& id, int steps, ReportCallback callback) = 0;
};

class UnavailableGamesService : public IGamesService {
public:
    static constexpr const char* kInfo = "No games service is available on this device";

    void Activate() override {}
    void Authenticate(bool, SignInCallback callback) override {
        if (callback) callback(false, kInfo);
    }
    bool IsAuthenticated() const override { return false; }
    std::string LocalUserId() const override { return {}; }
    void SignOut() override {}
    void LoadAchievements(AchievementsCallback callback) override {
        if (callback) callback(std::nullopt);
    }
    void ReportProgress(const std::string&, double, ReportCallback callback) override {
        if (callback) callback(false);
    }
    void IncrementAchievement(const std::string&, int, ReportCallback callback) override {
        if (callback) callback(false);
    }
};

class ScriptedGamesService : public IGamesService {
public:
    // The next sign-in succeeds as this user, or fails with this info text.
    void QueueSuccess(std::string userId) { outcomes_.push_back({true, std::move(userId)}); }
    void QueueFailure(std::string info) { outcomes_.push_back({false, std::move(info)}); }
    // Signed in as this user at once, without a sign-in.
    void SignInAs(std::string userId) { userId_ = std::move(userId); }

    void Activate() override { ++activations; }
    // Answers at once with the next queued outcome; a failure when none is queued.
    void Authenticate(bool interactive, SignInCallback callback) override {
        lastInteractive = interactive;
        ++signIns;
        Outcome outcome = outcomes_.empty() ? Outcome{false, "nothing scripted"} : outcomes_.front();
        if (!outcomes_.empty()) outcomes_.pop_front();
        if (outcome.success) userId_ = outcome.text;
        if (callback) callback(outcome.success, outcome.success ? std::string() : outcome.text);
    }
    bool IsAuthenticated() const override { return !userId_.empty(); }
    std::string LocalUserId() const override { return userId_; }
    void SignOut() override {
        userId_.clear();
        ++signOuts;
    }

    // Achievement operations are recorded and answered by Answer(): a report
    // succeeds when `reportsSucceed` and then changes `achievements` (a
    // report sets the percent, an increment adds steps as percent points);
    // a load delivers `achievements` in id order, or none when `loadsFail`.
    void LoadAchievements(AchievementsCallback callback) override {
        ++loads;
        pending_.push_back([this, callback] {
            if (!callback) return;
            if (loadsFail) return callback(std::nullopt);
            std::vector<AchievementRecord> list;
            for (const auto& [id, record] : achievements) list.push_back(record);
            callback(list);
        });
    }
    void ReportProgress(const std::string& id, double percent, ReportCallback callback) override {
        reports.push_back({id, percent});
        pending_.push_back([this, id, percent, callback] { Settle(id, percent, false, callback); });
    }
    void IncrementAchievement(const std::string& id, int steps, ReportCallback callback) override {
        increments.push_back({id, steps});
        pending_.push_back([this, id, steps, callback] { Settle(id, steps, true, callback); });
    }
    // Runs the answers waiting, in request order (those they cause wait for the next call).
    void Answer() {
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& answer : due) answer();
    }
    size_t waiting() const { return pending_.size(); }

    int activations = 0, signIns = 0, signOuts = 0, loads = 0;
    bool lastInteractive = false;
    bool reportsSucceed = true;
    bool loadsFail = false;
    std::map<std::string, AchievementRecord> achievements;
    std::vector<std::pair<std::string, double>> reports;  // id, percent
    std::vector<std::pair<std::string, int>> increments;  // id, steps

private:
    struct Outcome {
        bool success;
        std::string text;
    };
    void Settle(const std::string& id, double value, bool add, const ReportCallback& callback) {
        if (reportsSucceed) {
            AchievementRecord& record = achievements[id];
            record.id = id;
            record.percentCompleted = std::min(100.0, add ? record.percentCompleted + value : value);
            record.completed = record.percentCompleted >= 100;
        }
        if (callback) callback(reportsSucceed);
    }
    std::deque<Outcome> outcomes_;
    std::string userId_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
