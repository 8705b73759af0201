#pragma once
// A local notifications service for tests: it records what the scheduler asks
// and answers as scripted. `initializes` false leaves it uninitialised after
// Initialize; OpenWith makes the next ask for the opening notification answer it.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/LocalNotifications.h"

namespace platform {

class ScriptedLocalNotifications : public ILocalNotifications {
public:
    void Initialize(const std::vector<NotificationChannel>& list) override {
        ++initializations;
        channels = list;
        initialized = initializes;
    }
    bool IsInitialized() const override { return initialized; }
    int Schedule(LocalNotification& notification) override {
        if (!initialized) return notification.id = -1;
        notification.id = nextId++;
        scheduled.push_back(notification);
        return notification.id;
    }
    void CancelAllScheduled() override {
        ++cancels;
        scheduled.clear();
    }
    void DismissAllDisplayed() override { ++dismissals; }
    std::optional<OpenedNotification> LastOpenedNotification() override {
        ++openingAsks;
        auto answer = opened;
        opened.reset();
        return answer;
    }
    void OnFocus(bool focused) override { focusChanges.push_back(focused); }
    void Update() override { ++updates; }
    void Shutdown() override {
        ++shutdowns;
        initialized = false;
    }

    void OpenWith(std::string title, std::string data) { opened = OpenedNotification{std::move(title), std::move(data)}; }

    bool initializes = true;
    bool initialized = false;
    int nextId = 1;
    int initializations = 0, cancels = 0, dismissals = 0, openingAsks = 0, updates = 0, shutdowns = 0;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    std::vector<bool> focusChanges;
    std::optional<OpenedNotification> opened;
};

}  // namespace platform
