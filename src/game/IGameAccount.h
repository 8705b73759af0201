#pragma once
// What the farm economy asks of the player account and of the device's
// preference store.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorvanta {

class IGameAccount {
public:
    virtual ~IGameAccount() = default;
    virtual bool IsTutorialRunning() const = 0;
    // Reports the resource's value now and at every change while the token
    // lives; null (and nothing reported) when the account has no such resource.
    virtual std::shared_ptr<void> SubscribeResource(const std::string& resource, std::function<void(int)> onValue) = 0;
};

class IGamePreferences {
public:
    virtual ~IGamePreferences() = default;
    virtual bool GetBool(std::string_view key, bool fallback) const = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
};

}  // namespace quorvanta
