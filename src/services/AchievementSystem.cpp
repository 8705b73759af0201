/*
 * Unlocks achievements and reports progress through the platform's games service, and answers
 * queries from a cached copy of the service's list. Game ids are first translated to native ids; a
 * successful report then notifies the bus and reloads the cache. Queries never contact the
 * service, so they show the state of the last successful load.
 */
#include "services/AchievementSystem.h"

#include "services/AchievementEvents.h"

namespace services {
namespace {

template <typename T>
std::shared_ptr<T> From(kernel::DiContainer& c) {
    return c.TryResolve<T>();
}

}  // namespace

PlatformAchievementSystem::PlatformAchievementSystem(std::shared_ptr<IAchievementsContainer> achievements,
                                                     std::shared_ptr<kernel::IMessageBus> messageBus,
                                                     std::shared_ptr<platform::IGamesService> gamesService)
    : achievements_(std::move(achievements)), messageBus_(std::move(messageBus)), gamesService_(std::move(gamesService)) {}

void PlatformAchievementSystem::Initialize() { RefreshCache(nullptr); }

// An empty result covers a player who is not signed in, an empty id and a missing container, so
// callers need one test before acting.
std::string PlatformAchievementSystem::NativeId(const std::string& id) const {
    if (!IsAuthenticated() || id.empty() || !achievements_) return {};
    return achievements_->GetAchivementNativeId(id);
}

// Until a first load succeeds there is no cache, so IsUnlocked then gives false and GetProgress 0
// whatever the service holds.
std::optional<platform::AchievementRecord> PlatformAchievementSystem::FindAchievement(const std::string& id) {
    const std::string nativeId = NativeId(id);
    if (nativeId.empty() || !cache_) return std::nullopt;
    for (const auto& record : *cache_)
        if (record.id == nativeId) return record;
    return std::nullopt;
}

bool PlatformAchievementSystem::IsUnlocked(const std::string& id) {
    auto record = FindAchievement(id);
    return record && record->completed;
}

double PlatformAchievementSystem::GetProgress(const std::string& id) {
    auto record = FindAchievement(id);
    return record ? record->percentCompleted : 0;
}

// True means that the report was sent, not that it succeeded; success shows later as the bus
// event.
bool PlatformAchievementSystem::Unlock(const std::string& id) {
    const std::string nativeId = NativeId(id);
    if (nativeId.empty()) return false;
    // The callback may run after this object is gone, so it holds a weak reference. The object
    // must be owned by a shared_ptr, otherwise the reference is empty and the callback does
    // nothing.
    std::weak_ptr<PlatformAchievementSystem> self = weak_from_this();
    gamesService_->ReportProgress(nativeId, 100, [self, id, nativeId](bool success) {
        auto system = self.lock();
        if (!system || !success) return;
        if (system->messageBus_) system->messageBus_->Notify(Events::AchievementUnlockedEvent(id, nativeId));
        system->RefreshCache(nullptr);
    });
    return true;
}

bool PlatformAchievementSystem::AddProgress(const std::string& id, int progressDelta) {
    const std::string nativeId = NativeId(id);
    if (nativeId.empty()) return false;
    std::weak_ptr<PlatformAchievementSystem> self = weak_from_this();
    ReportProgress(nativeId, progressDelta, [self, id, nativeId, progressDelta](bool success) {
        auto system = self.lock();
        if (!system || !success) return;
        if (system->messageBus_)
            system->messageBus_->Notify(AchievementProgressUpdatedEvent(id, nativeId, progressDelta));
        std::weak_ptr<PlatformAchievementSystem> again = system;
        // The delta alone does not give the total, so the check waits for the reloaded list: with
        // 90 percent before and 100 after the reload, Unlock is called. It ends there, as Unlock
        // reloads without a follow-up.
        system->RefreshCache([again, id] {
            if (auto s = again.lock(); s && s->GetProgress(id) >= 100) s->Unlock(id);
        });
    });
    return true;
}

void PlatformAchievementSystem::RefreshCache(std::function<void()> then) {
    if (!IsAuthenticated()) return;
    std::weak_ptr<PlatformAchievementSystem> self = weak_from_this();
    gamesService_->LoadAchievements([self, then = std::move(then)](auto list) {
        auto system = self.lock();
        // A failed load keeps the previous cache and does not run the follow-up.
        if (!system || !list) return;
        system->cache_ = std::move(*list);
        if (then) then();
    });
}

// The two platform classes take the same services from the container and differ only in the games
// service call that carries a progress delta.
AndroidAchievementSystem::AndroidAchievementSystem(kernel::DiContainer& c)
    : PlatformAchievementSystem(From<IAchievementsContainer>(c), From<kernel::IMessageBus>(c),
                                From<platform::IGamesService>(c)) {}

void AndroidAchievementSystem::ReportProgress(const std::string& nativeId, int progressDelta,
                                              platform::IGamesService::ReportCallback done) {
    games().IncrementAchievement(nativeId, progressDelta, std::move(done));
}

iOSAchievementSystem::iOSAchievementSystem(kernel::DiContainer& c)
    : PlatformAchievementSystem(From<IAchievementsContainer>(c), From<kernel::IMessageBus>(c),
                                From<platform::IGamesService>(c)) {}

void iOSAchievementSystem::ReportProgress(const std::string& nativeId, int progressDelta,
                                          platform::IGamesService::ReportCallback done) {
    games().ReportProgress(nativeId, progressDelta, std::move(done));
}

}  // namespace services
