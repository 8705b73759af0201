/*
 * Answers sign-in and achievement requests out of the preference store, without a network. The
 * sign-in state and the achievements are not cached in members: the flag is read at each question,
 * and the achievements are one JSON text that is parsed for each operation and written back whole
 * by Store. Loads, reports and increments do their work inside calls queued on answers_, so they
 * go by the state at the time they run.
 */
#include "platform/device/LocalGamesService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// The kept achievements; an unreadable entry is logged and read as empty.
Json ReadAchievements(const IPreferenceStore& preferences) {
    const std::string text = preferences.GetString(LocalGamesService::kAchievementsKey);
    if (text.empty()) return Json::object();
    // Parsing without exceptions gives a discarded value for bad text; that is not an object
    // either, so the check below covers both cases.
    Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("#GamesService# the kept achievements do not read; starting from none");
        return Json::object();
    }
    return json;
}

// A missing or malformed entry counts as 0, and a kept 140 reads as 100.
double PercentOf(const Json& kept, const std::string& id) {
    auto entry = kept.find(id);
    if (entry == kept.end() || !entry->is_object()) return 0;
    auto it = entry->find("percent");
    return it != entry->end() && it->is_number() ? std::clamp(it->get<double>(), 0.0, 100.0) : 0.0;
}

// Only whole numbers count: a kept 2.5 or -3 reads as 0 steps.
int StepsOf(const Json& kept, const std::string& id) {
    auto entry = kept.find(id);
    if (entry == kept.end() || !entry->is_object()) return 0;
    auto it = entry->find("steps");
    return it != entry->end() && it->is_number_integer() ? std::max(0, it->get<int>()) : 0;
}

}  // namespace

LocalGamesService::LocalGamesService(Engine& engine, std::shared_ptr<IPreferenceStore> preferences,
                                     std::map<std::string, int> totalSteps)
    : preferences_(std::move(preferences)), totalSteps_(std::move(totalSteps)), answers_(engine) {
    // Made only when none is kept, so the id stays the same across runs. The store must not be
    // null.
    if (preferences_->GetString(kPlayerIdKey).empty())
        preferences_->SetString(kPlayerIdKey, "LOCAL_" + std::to_string(WallClock::Get().UnixSeconds()));
}

void LocalGamesService::Authenticate(bool, SignInCallback callback) {
    // Cleared at once, so IsAuthenticated is already true before the callback runs.
    preferences_->SetBool(kSignedOutKey, false);
    answers_.Post(0, [callback] {
        if (callback) callback(true, {});
    });
}

bool LocalGamesService::IsAuthenticated() const { return !preferences_->GetBool(kSignedOutKey); }

std::string LocalGamesService::LocalUserId() const {
    return IsAuthenticated() ? preferences_->GetString(kPlayerIdKey) : std::string();
}

void LocalGamesService::SignOut() { preferences_->SetBool(kSignedOutKey, true); }

std::vector<AchievementRecord> LocalGamesService::Achievements() const {
    std::vector<AchievementRecord> list;
    const Json kept = ReadAchievements(*preferences_);
    for (const auto& [id, entry] : kept.items()) {
        const double percent = PercentOf(kept, id);
        // Completion is not stored but follows from the percent.
        list.push_back({id, percent >= 100, percent});
    }
    // The ordered JSON type keeps insertion order, so id order has to be made here.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return list;
}

void LocalGamesService::LoadAchievements(AchievementsCallback callback) {
    answers_.Post(0, [this, callback] {
        if (!callback) return;
        // No value means the load failed; a signed-in player without progress gets an empty list
        // instead.
        if (!IsAuthenticated()) return callback(std::nullopt);
        callback(Achievements());
    });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, ReportCallback callback) {
    answers_.Post(0, [this, id, percent, callback] {
        // Judged when the call runs: a sign-out right after the request makes it fail.
        const bool ok = IsAuthenticated() && !id.empty();
        if (ok) {
            const Json kept = ReadAchievements(*preferences_);
            // A report of 25 over a kept 40 leaves 40. The steps are passed along because Store
            // replaces the whole entry.
            Store(id, std::max(PercentOf(kept, id), percent), StepsOf(kept, id));
        }
        if (callback) callback(ok);
    });
}

void LocalGamesService::IncrementAchievement(const std::string& id, int steps, ReportCallback callback) {
    answers_.Post(0, [this, id, steps, callback] {
        const bool ok = IsAuthenticated() && !id.empty() && steps >= 0;
        if (ok) {
            const Json kept = ReadAchievements(*preferences_);
            auto total = totalSteps_.find(id);
            const int of = total != totalSteps_.end() && total->second > 0 ? total->second : 100;
            const int now = StepsOf(kept, id) + steps;
            // With 5 steps in total, 2 kept and 1 added, 3 of 5 gives 60 percent, unless a higher
            // percent was reported before. Steps may pass the total: 7 of 5 gives 140, which Store
            // limits to 100.
            Store(id, std::max(PercentOf(kept, id), 100.0 * now / of), now);
        }
        if (callback) callback(ok);
    });
}

void LocalGamesService::Store(const std::string& id, double percent, int steps) {
    Json kept = ReadAchievements(*preferences_);
    // Taken before the entry is overwritten, so the unlock is logged only on crossing 100, not on
    // later reports.
    const double before = PercentOf(kept, id);
    const double now = std::clamp(percent, 0.0, 100.0);
    kept[id] = Json{{"percent", now}, {"steps", steps}};
    preferences_->SetString(kAchievementsKey, kept.dump());
    if (before < 100 && now >= 100) Log::Info("#GamesService# Achievement " + id + " unlocked");
}

}  // namespace platform
