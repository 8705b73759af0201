#pragma once
// The device's local notifications service, as the game's notification
// scheduler uses it: channels, notifications scheduled for a local date and
// time (the service gives each an id), cancelling them all, dismissing those
// shown, and the notification whose tap opened the application.
//
// FileLocalNotifications is the one the game runs with on this machine: it
// shows nothing, and keeps what is scheduled in the data folder
// ("Notifications/Scheduled.json"; in memory without a data folder), so a
// developer can list what would fire and when (`orchard --list-notifications`).
// A change is written at the next update, focus change or shutdown (once for
// a whole set scheduled together).
// ScriptedLocalNotifications (platform/testing) records for tests.
#include <optional>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One notification; `id` is given by the service when it is scheduled (-1 before).
struct LocalNotification {
    int id = -1;
    std::string title;
    std::string subtitle;
    std::string body;
    std::string data;  // text handed back when the notification opens the application
    std::string smallIcon;
    std::string largeIcon;
    DateTime deliveryTime;  // the device's local date and time
};

// The notification whose tap opened the application.
struct OpenedNotification {
    std::string title;
    std::string data;  // empty when it carried none
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Sets the service up with its channels.
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual bool IsInitialized() const = 0;
    // A fresh notification to fill in.
    virtual LocalNotification CreateNotification() { return {}; }
    // Schedules the notification and writes its id into it; -1 (nothing
    // scheduled) when the service is not initialised.
    virtual int Schedule(LocalNotification& notification) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void DismissAllDisplayed() = 0;
    // The notification that opened the application since the last ask
    // (answered once per opening); none when it was opened otherwise.
    virtual std::optional<OpenedNotification> LastOpenedNotification() = 0;
    virtual void OnFocus(bool focused) = 0;
    // Every frame.
    virtual void Update() = 0;
    // The service is closed; it is initialised again before a further use.
    virtual void Shutdown() = 0;
};

class FileLocalNotifications : public ILocalNotifications {
public:
    static constexpr const char* kFile = "Notifications/Scheduled.json";

    // `dataFolder` empty: kept in memory only.
    explicit FileLocalNotifications(std::string dataFolder);

    // Reads what an earlier run left scheduled.
    void Initialize(const std::vector<NotificationChannel>& channels) override;
    bool IsInitialized() const override { return initialized_; }
    int Schedule(LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void DismissAllDisplayed() override {}
    std::optional<OpenedNotification> LastOpenedNotification() override { return std::nullopt; }
    void OnFocus(bool) override { Flush(); }
    void Update() override { Flush(); }
    void Shutdown() override {
        Flush();
        initialized_ = false;
    }

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // What the data folder holds scheduled, one line each in delivery order:
    // "2024-03-05 08:25:00  #3  <title> | <body>  <data>", the time followed by
    // " (due)" when it is not after `localNow`; "No notifications are scheduled." without any.
    static std::string Describe(const std::string& dataFolder, DateTime localNow);

private:
    void Flush();
    void Write() const;
    static std::vector<LocalNotification> Read(const std::string& path, int& nextId);
    std::string path() const;

    std::string dataFolder_;
    bool initialized_ = false;
    bool dirty_ = false;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
};

}  // namespace platform
