/*
 * Keeps the generators in registration order and gathers what they offer into one flat list.
 * Injecting a generator leads to its subscription; a later collection walks the ones still alive,
 * asks each in turn and moves out the entries that are present.
 */
#include "kernel/notifications/LocalPushNotificationApi.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace kernel {

void LocalPushNotificationApi::SubscribeNotificationGenerator(LocalPushNotificationGenerator* generator) {
    platform::Log::Info("#LocalPush# Registering notifications generator " + generator->name());
    // Duplicates are kept: a generator subscribed twice is asked twice, while one unsubscribe
    // removes both entries.
    notificacionGenerators.push_back(generator);
}

void LocalPushNotificationApi::UnsubscribeNotificationGenerator(LocalPushNotificationGenerator* generator) {
    platform::Log::Info("#LocalPush# Unregistering notifications generator " + generator->name());
    auto& list = notificacionGenerators;
    // Entries whose object is gone are dropped here too.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& g) { return !g || g.Get() == generator; }),
               list.end());
}

std::vector<LocalPushNotificationGenerator*> LocalPushNotificationApi::generators() const {
    std::vector<LocalPushNotificationGenerator*> out;
    for (const auto& g : notificacionGenerators)
        if (auto* p = g.Get()) out.push_back(p);
    return out;
}

std::vector<PendingNotification> LocalPushNotificationApi::CollectGeneratedNotifications() {
    std::vector<PendingNotification> out;
    // generators() returns its own vector, so a generator that subscribes or unsubscribes while
    // generating does not invalidate this loop's iterators.
    for (auto* generator : generators()) {
        auto notifications = generator->GenerateNotifications();
        if (!notifications) continue;  // nothing to offer: the next generators are still asked
        for (auto& n : *notifications)
            if (n) out.push_back(std::move(*n));
    }
    return out;
}

void LocalPushNotificationGenerator::Inject(DiContainer& container) {
    if (auto scheduler = container.TryResolve<LocalPushNotificationApi>()) InjectDependencies(scheduler.get());
}

void LocalPushNotificationGenerator::InjectDependencies(LocalPushNotificationApi* scheduler) {
    localPushSystem_ = scheduler;
    if (scheduler) scheduler->SubscribeNotificationGenerator(this);
}

}  // namespace kernel
