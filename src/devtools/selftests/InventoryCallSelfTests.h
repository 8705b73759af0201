#pragma once
// The inventory and item services of the game server, driven with their
// calls alone (scene "TestWebEngine"). Each registers with the registration
// check; every check reads the player's records, which the reply updated in
// place, against what was kept before the call.
#include "devtools/selftests/SelfTestLogin.h"
#include "data/ItemRecords.h"

namespace corebase {
class IGameDynamicModel;
}
namespace server {
class ServerTimeController;
}

namespace devtools {

// A swap of base slots 1 and 0, a move of base slot 0 to equipment slot 1,
// then the removal of the item that sat in base slot 1: each step from the
// OK action of the one before.
class TestInventory : public ServerCallTest {
public:
    void DoSwapTest();
    void DoMoveTest();
    void DoRemoveTest();

protected:
    void Run() override;

private:
    // The first inventory record of the template (the base one is "PLAYERBASE",
    // the equipment "EQUIPMENT"); a missing one is an error of the account.
    std::shared_ptr<corebase::InventoryDynamicModel> InventoryOf(const std::string& templateId) const;

    std::shared_ptr<server::ServerTimeController> timeController;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicData;
};

// The first item of the "CRAFTING" inventory reads level 1 after one improvement.
class TestUpgradeItem : public ServerCallTest {
public:
    void DoUpgradeTest();

protected:
    void Run() override;

private:
    std::shared_ptr<server::ServerTimeController> timeController;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicData;
};

}  // namespace devtools
