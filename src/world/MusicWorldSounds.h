#pragma once
// The world's sounds played by the game's music system.
#include <memory>

#include "game/audio/MusicSystem.h"
#include "world/IWorldSounds.h"

namespace quorvanta {

class MusicWorldSounds : public IWorldSounds {
public:
    explicit MusicWorldSounds(std::shared_ptr<MusicSystem> music) : music_(std::move(music)) {}

    void PlayUISound(const std::string& defaultName, const std::string& name) override {
        music_->PlayUISound(defaultName, name);
    }
    void PlayRobotBox() override { music_->PlayRobotBox(); }
    void PlayMoneyFall() override { music_->PlayMoneyFall(); }
    // 0 is the black drone, 1 the gold one.
    void PlayDroneTap(int droneType) override { music_->PlayDroneTap(droneType == 1 ? "GOLD" : "BLACK"); }
    void PlayCropTap() override { music_->PlayCropTap(); }
    void PlayCropFail() override { music_->PlayCropFail(); }

private:
    std::shared_ptr<MusicSystem> music_;
};

}  // namespace quorvanta
