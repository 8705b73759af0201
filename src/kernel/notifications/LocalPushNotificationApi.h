#pragma once
// The local-notification scheduler's scene component, as far as the rest of
// the game meets it: the generators that compute notifications from the game
// state register with it when they are injected, and it asks them, in
// registration order, when it schedules. The scheduling itself (the device's
// notifications service, reminders, analytics of taps) extends this class in
// services::LocalPushNotificationApi, which the shipped scenes place.
#include <optional>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/notifications/PendingNotification.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kernel {

class LocalPushNotificationGenerator;

class LocalPushNotificationApi : public platform::Component {
public:
    // Logged with "#LocalPush# Registering notifications generator " and the generator's name.
    virtual void SubscribeNotificationGenerator(LocalPushNotificationGenerator* generator);
    virtual void UnsubscribeNotificationGenerator(LocalPushNotificationGenerator* generator);
    // The registered generators still alive, in registration order.
    std::vector<LocalPushNotificationGenerator*> generators() const;

    // The generated notifications in order: a generator that gives no array
    // has nothing to offer and the next ones are still asked; absent entries
    // are skipped.
    std::vector<PendingNotification> CollectGeneratedNotifications();

private:
    std::vector<platform::Ref<LocalPushNotificationGenerator>> notificacionGenerators;
};

// Base of the components that compute notifications from the game state.
class LocalPushNotificationGenerator : public platform::Component, public IInjectable {
public:
    using Notifications = std::optional<std::vector<std::optional<PendingNotification>>>;

    // Receives the scheduler bound in the container, when there is one.
    void Inject(DiContainer& container) override;
    // Remembers the scheduler and registers with it.
    void InjectDependencies(LocalPushNotificationApi* scheduler);
    LocalPushNotificationApi* LocalPushSystem() const { return localPushSystem_.Get(); }

    // None when there is nothing to offer.
    virtual Notifications GenerateNotifications() = 0;

private:
    platform::Ref<LocalPushNotificationApi> localPushSystem_;
};

}  // namespace kernel
