/*
 * Passes each read and write straight to a device store that other holders may share; nothing is
 * cached here, so a read returns what the store answers at that moment.
 */
#pragma once
// The game's switches and counters kept in the device's preference store.
#include <memory>

#include "game/IGameAccount.h"
#include "platform/device/PreferenceStore.h"

namespace quorvanta {

class StoredGamePreferences : public IGamePreferences {
public:
    // The store must not be null: the accessors call it without a check.
    explicit StoredGamePreferences(std::shared_ptr<platform::IPreferenceStore> store) : store_(std::move(store)) {}

    bool GetBool(std::string_view key, bool fallback) const override { return store_->GetBool(key, fallback); }
    void SetBool(std::string_view key, bool value) override { store_->SetBool(key, value); }
    int GetInt(std::string_view key, int fallback) const override { return store_->GetInt(key, fallback); }
    void SetInt(std::string_view key, int value) override { store_->SetInt(key, value); }

private:
    std::shared_ptr<platform::IPreferenceStore> store_;
};

}  // namespace quorvanta
