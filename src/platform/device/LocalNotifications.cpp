/*
 * Holds the scheduled notifications in a list and mirrors it in a JSON file. Initialize comes
 * first, as it loads the list and the next id; until then Schedule and CancelAllScheduled change
 * no stored state. Those two only edit the list and set dirty_, and Flush, run by Update, OnFocus
 * and Shutdown, then writes the whole list. Describe needs no instance and goes through the same
 * Read.
 */
#include "platform/device/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/device/AtomicFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// ParseTime reads this same layout back, so the two must change together.
std::string TimeText(DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                  t.Second());
    return buf;
}

std::optional<DateTime> ParseTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char end;
    // The trailing %c catches leftover text: exactly 6 fields means the time ended there, while 7
    // means something followed it.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &end) != 6) return std::nullopt;
    try {
        // An exception from the constructor becomes an empty result, so one bad time does not stop
        // the whole load.
        return DateTime(y, mo, d, h, mi, s);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Text(const Json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

FileLocalNotifications::FileLocalNotifications(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::string FileLocalNotifications::path() const { return dataFolder_ + "/" + kFile; }

void FileLocalNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    channels_ = channels;
    // Replaces the list with the file's content, so after a Shutdown the flushed state comes back.
    // Without a folder the list in memory stays.
    if (!dataFolder_.empty()) scheduled_ = Read(path(), nextId_);
    initialized_ = true;
}

int FileLocalNotifications::Schedule(LocalNotification& notification) {
    if (!initialized_) return notification.id = -1;
    // Set before the copy is stored, so the caller's notification and the kept one carry the same
    // id.
    notification.id = nextId_++;
    scheduled_.push_back(notification);
    dirty_ = true;
    return notification.id;
}

void FileLocalNotifications::CancelAllScheduled() {
    // An empty list is left alone, which spares a write. Cancelling does not reset nextId_, so ids
    // are not handed out again.
    if (!initialized_ || scheduled_.empty()) return;
    scheduled_.clear();
    dirty_ = true;
}

void FileLocalNotifications::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    Write();
}

void FileLocalNotifications::Write() const {
    if (dataFolder_.empty()) return;
    Json list = Json::array();
    for (const auto& n : scheduled_)
        list.push_back({{"id", n.id},
                        {"deliveryTime", TimeText(n.deliveryTime)},
                        {"title", n.title},
                        {"subtitle", n.subtitle},
                        {"body", n.body},
                        {"data", n.data},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}});
    // The next id is kept beside the list so that numbering goes on even when the list is empty:
    // after 1 to 3 are cancelled, the next run starts at 4.
    AtomicFile::WriteText(path(), Json{{"nextId", nextId_}, {"scheduled", list}}.dump(2));
}

std::vector<LocalNotification> FileLocalNotifications::Read(const std::string& path, int& nextId) {
    std::vector<LocalNotification> out;
    auto text = AtomicFile::ReadText(path);
    // No file is the normal first run: nothing is logged and nextId keeps the caller's value.
    if (!text) return out;
    Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("scheduled") || !json["scheduled"].is_array()) {
        Log::Error("#Notifications# " + path + " does not read; no notification is kept scheduled");
        return out;
    }
    if (json.contains("nextId") && json["nextId"].is_number_integer()) nextId = std::max(1, json["nextId"].get<int>());
    for (const auto& entry : json["scheduled"]) {
        if (!entry.is_object()) continue;
        auto when = ParseTime(Text(entry, "deliveryTime"));
        // Only this entry is lost; the rest of the list still loads.
        if (!when) {
            Log::Error("#Notifications# a scheduled notification without a readable delivery time is dropped");
            continue;
        }
        LocalNotification n;
        n.id = entry.contains("id") && entry["id"].is_number_integer() ? entry["id"].get<int>() : -1;
        n.title = Text(entry, "title");
        n.subtitle = Text(entry, "subtitle");
        n.body = Text(entry, "body");
        n.data = Text(entry, "data");
        n.smallIcon = Text(entry, "smallIcon");
        n.largeIcon = Text(entry, "largeIcon");
        n.deliveryTime = *when;
        // Keeps new ids above the loaded ones: a stored nextId of 2 with an entry of id 7 gives 8.
        // An entry without an id has -1 and changes nothing, as nextId is at least 1.
        nextId = std::max(nextId, n.id + 1);
        out.push_back(std::move(n));
    }
    return out;
}

std::string FileLocalNotifications::Describe(const std::string& dataFolder, DateTime localNow) {
    // Read needs somewhere to put the next id; it is not used here.
    int nextId = 1;
    auto list = Read(dataFolder + "/" + kFile, nextId);
    if (list.empty()) return "No notifications are scheduled.\n";
    // The stable sort leaves notifications with equal times in the order of the file, which is the
    // order they were scheduled in.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.deliveryTime < b.deliveryTime; });
    std::string out;
    for (const auto& n : list) {
        out += TimeText(n.deliveryTime) + (n.deliveryTime <= localNow ? " (due)" : "") + "  #" +
               std::to_string(n.id) + "  " + n.title;
        if (!n.subtitle.empty()) out += " | " + n.subtitle;
        if (!n.body.empty()) out += " | " + n.body;
        if (!n.data.empty()) out += "  " + n.data;
        out += "\n";
    }
    return out;
}

}  // namespace platform
