#pragma once
// The framework's general achievement system over the platform's games
// service: a cache of the signed-in player's achievements, unlock and
// progress operations by the game's own achievement names (a container maps
// them to the service's ids), and bus events when the service has taken a
// report. Every operation degrades to false, 0 or none while the player is
// not signed in, and for a name without an id; the service's failures are
// silent. Bound by DiAchievementSystemInstaller; nothing in this game calls it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/device/GamesService.h"

namespace services {

// The games service's id of a game's achievement name; empty when it has none.
class IAchievementsContainer {
public:
    virtual ~IAchievementsContainer() = default;
    virtual std::string GetAchivementNativeId(const std::string& name) = 0;
};

class IAchievementSystem : public kernel::IInitializable {
public:
    virtual bool IsUnlocked(const std::string& id) = 0;
    // True once the report is sent (not when the service has taken it).
    virtual bool Unlock(const std::string& id) = 0;
    virtual bool AddProgress(const std::string& id, int progressDelta) = 0;
    // Percent completed.
    virtual double GetProgress(const std::string& id) = 0;
    virtual std::optional<platform::AchievementRecord> FindAchievement(const std::string& id) = 0;
};

// What the Android and iOS systems share; they differ only in how progress is reported.
class PlatformAchievementSystem : public IAchievementSystem,
                                  public std::enable_shared_from_this<PlatformAchievementSystem> {
public:
    PlatformAchievementSystem(std::shared_ptr<IAchievementsContainer> achievements,
                              std::shared_ptr<kernel::IMessageBus> messageBus,
                              std::shared_ptr<platform::IGamesService> gamesService);

    // Refreshes the cache.
    void Initialize() override;
    bool IsUnlocked(const std::string& id) override;
    bool Unlock(const std::string& id) override;
    bool AddProgress(const std::string& id, int progressDelta) override;
    double GetProgress(const std::string& id) override;
    std::optional<platform::AchievementRecord> FindAchievement(const std::string& id) override;

    // The last loaded achievements; none before the first load.
    const std::optional<std::vector<platform::AchievementRecord>>& cache() const { return cache_; }

protected:
    virtual void ReportProgress(const std::string& nativeId, int progressDelta,
                                platform::IGamesService::ReportCallback done) = 0;
    platform::IGamesService& games() const { return *gamesService_; }

private:
    bool IsAuthenticated() const { return gamesService_ && gamesService_->IsAuthenticated(); }
    // The native id, empty when not signed in or the name has none.
    std::string NativeId(const std::string& id) const;
    // When signed in: loads the achievements; a delivered list replaces the cache, then `then` runs.
    void RefreshCache(std::function<void()> then);

    std::shared_ptr<IAchievementsContainer> achievements_;
    std::shared_ptr<kernel::IMessageBus> messageBus_;
    std::shared_ptr<platform::IGamesService> gamesService_;
    std::optional<std::vector<platform::AchievementRecord>> cache_;
};

// Progress as steps of an incremental achievement.
class AndroidAchievementSystem : public PlatformAchievementSystem {
public:
    using PlatformAchievementSystem::PlatformAchievementSystem;
    explicit AndroidAchievementSystem(kernel::DiContainer& container);

protected:
    void ReportProgress(const std::string& nativeId, int progressDelta,
                        platform::IGamesService::ReportCallback done) override;
};

// Progress reported as that many percent (the delta itself, not added to the progress).
class iOSAchievementSystem : public PlatformAchievementSystem {
public:
    using PlatformAchievementSystem::PlatformAchievementSystem;
    explicit iOSAchievementSystem(kernel::DiContainer& container);

protected:
    void ReportProgress(const std::string& nativeId, int progressDelta,
                        platform::IGamesService::ReportCallback done) override;
};

// The framework's sample containers: one name, "ACHIEVEMENT_01", with a placeholder id.
class AndroidAchievementsContainer : public IAchievementsContainer {
public:
    static constexpr const char* kSampleName = "ACHIEVEMENT_01";
    static constexpr const char* kSampleId = "ANDROID_ACHIEVEMENT_01_ID";
    std::string GetAchivementNativeId(const std::string& name) override {
        return name == kSampleName ? kSampleId : std::string();
    }
};

class iOSAchievementsContainer : public IAchievementsContainer {
public:
    static constexpr const char* kSampleId = "IOS_ACHIEVEMENT_01_ID";
    std::string GetAchivementNativeId(const std::string& name) override {
        return name == AndroidAchievementsContainer::kSampleName ? kSampleId : std::string();
    }
};

}  // namespace services
