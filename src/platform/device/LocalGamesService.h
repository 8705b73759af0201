#pragma once
// The games service of this machine: the device's player is signed in (until
// signed out), and the player's achievements are kept in the preference
// store, so they last across runs like the platform service's.
//
//   "LocalGamesService_playerId"      the local player's id, made at first use ("LOCAL_" + Unix seconds)
//   "LocalGamesService_signedOut"     true after a sign-out, until the next sign-in
//   "LocalGamesService_achievements"  {"<id>": {"percent": 40, "steps": 2}, ...}
//
// Any achievement id is accepted (there is no registration with a service
// here). A progress report sets the percent when it is higher than the kept
// one (a platform service never lowers progress); an increment adds its
// steps to an incremental achievement of `totalSteps` steps (the registered
// count of its id, 100 for an id not listed). 100 percent is completed, and logged
// "#GamesService# Achievement <id> unlocked". Answers come on the next frame,
// failures while signed out; a load delivers every achievement with progress,
// in id order.
#include <map>
#include <memory>
#include <string>

#include "platform/device/GamesService.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/DelayedCalls.h"

namespace platform {

class LocalGamesService : public IGamesService {
public:
    static constexpr const char* kPlayerIdKey = "LocalGamesService_playerId";
    static constexpr const char* kSignedOutKey = "LocalGamesService_signedOut";
    static constexpr const char* kAchievementsKey = "LocalGamesService_achievements";

    // `totalSteps`: the steps that complete each incremental achievement, by id.
    LocalGamesService(Engine& engine, std::shared_ptr<IPreferenceStore> preferences,
                      std::map<std::string, int> totalSteps = {});

    void Activate() override {}
    // Signs the device's player in (again) and answers on the next frame.
    void Authenticate(bool interactive, SignInCallback callback) override;
    bool IsAuthenticated() const override;
    std::string LocalUserId() const override;
    void SignOut() override;

    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(const std::string& id, double percent, ReportCallback callback) override;
    void IncrementAchievement(const std::string& id, int steps, ReportCallback callback) override;

    // The kept achievements, in id order (what a load delivers).
    std::vector<AchievementRecord> Achievements() const;

private:
    void Store(const std::string& id, double percent, int steps);

    std::shared_ptr<IPreferenceStore> preferences_;
    std::map<std::string, int> totalSteps_;
    DelayedCalls answers_;
};

}  // namespace platform
