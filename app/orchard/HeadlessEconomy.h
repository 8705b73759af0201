#pragma once
// The farm game run headless for a fixed time: the shipped game data read
// into the game's static container, a save file (or the starter save), the
// game controller stepped by the engine, and at the end a one-line summary
// and the save written back. Only the normal game is played: no live event,
// no screens, no server, and a world only when one is given; the quest
// groups are those of the game data, each quest its own template. The
// containers are the ones the composition root binds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/BadgesDispatcher.h"
#include "game/FarmSystem.h"
#include "game/GameController.h"
#include "game/GameDynamicModel.h"
#include "game/GameStaticModel.h"
#include "game/IGameSaveSystem.h"
#include "game/IGameWorld.h"
#include "game/IIdleEventSystem.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonSystem.h"
#include "platform/Engine.h"

namespace orchard {

class HeadlessEconomy {
public:
    // Takes the game's static container and the local player's container from `container`.
    HeadlessEconomy(platform::Engine& engine, kernel::DiContainer& container);
    ~HeadlessEconomy();
    HeadlessEconomy(const HeadlessEconomy&) = delete;
    HeadlessEconomy& operator=(const HeadlessEconomy&) = delete;

    // The world the game shows (none: no map), set before Start.
    struct World {
        quorvanta::IGameWorld* world = nullptr;
        quorvanta::IGameFrameSystem* characters = nullptr;
    };
    void UseWorld(const World& world) { world_ = world; }

    // Loads content/gamedata/GameData.json and the save (the starter save when
    // the file is absent or none is given), then enables the game. False,
    // with a logged error, when the data or the save does not read.
    bool Start(const std::optional<std::string>& savePath);

    // "orchard: money ..., earnings .../s, products sold ...; farm 0 TOMATO_FARM: ... plants, ... products
    // sold in this run; ...": the game's own count since the last prestige, then each farm's in this run.
    std::string Summary() const;
    // Writes the running game's record over the save, atomically.
    bool WriteSave(const std::string& path);

    quorvanta::GameController& controller() const { return *controller_; }
    quorvanta::FarmSystem& farmSystem() { return farmSystem_; }
    const quorvanta::GameStaticModel& data() const { return *data_; }

private:
    class ServerClock;
    class NormalMode;
    class FileSave;
    class SoldCounter;
    class TemplateQuestGroups;

    platform::Engine& engine_;
    kernel::JsonSystem json_;
    std::shared_ptr<quorvanta::GameStaticModel> data_;
    std::shared_ptr<quorvanta::GameDynamicModel> dynamicModel_;
    quorvanta::FarmSystem farmSystem_;
    std::unique_ptr<ServerClock> clock_;
    std::unique_ptr<NormalMode> events_;
    std::unique_ptr<FileSave> saves_;
    std::unique_ptr<TemplateQuestGroups> questGroups_;
    platform::GameObject* object_ = nullptr;
    quorvanta::GameController* controller_ = nullptr;
    SoldCounter* counter_ = nullptr;
    World world_;
};

}  // namespace orchard
