#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CharacterWarehouse.h"
#include "data/PlayerWarehouse.h"

using namespace corebase;

namespace {

class PlayerWarehouseTest : public ::testing::Test {
protected:
    void AddCharacter(const std::string& id) {
        auto record = std::make_shared<CharacterDynamicModel>();
        record->id = id;
        characters->Register(id, std::make_shared<Character>(nullptr, record));
    }
    std::shared_ptr<Player> AddPlayer(const std::string& id, std::vector<std::string> owned) {
        auto record = std::make_shared<PlayerDynamicModel>();
        record->ownedCharactersId = std::move(owned);
        auto player = std::make_shared<Player>();
        player->Init(record);
        players.Register(id, player);
        return player;
    }
    static std::vector<std::string> Owned(const Player& p) {
        std::vector<std::string> ids;
        for (const auto& c : p.OwnedCharacters) ids.push_back(c->Id());
        return ids;
    }
    std::shared_ptr<CharacterWarehouse> characters = std::make_shared<CharacterWarehouse>();
    PlayerWarehouse players{characters};
};

}  // namespace

TEST_F(PlayerWarehouseTest, APlayerOwnsTheCharactersItsRecordNamesInOrder) {
    AddCharacter("c2");
    AddCharacter("c1");
    auto player = AddPlayer("p1", {"c1", "c2"});
    EXPECT_TRUE(players.ResolvePending());
    EXPECT_EQ(Owned(*player), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(PlayerWarehouseTest, AMissingCharacterKeepsThePlayerPendingAndRetriesNeverListOneTwice) {
    AddCharacter("c1");
    auto player = AddPlayer("p1", {"c1", "gone", "c1-missing"});
    EXPECT_FALSE(players.ResolvePending());
    EXPECT_EQ(players.FailedElements.Count(), 1);
    EXPECT_EQ(Owned(*player), (std::vector<std::string>{"c1"}))
        << "the found ones are kept, once, after two passes";

    AddCharacter("gone");
    AddCharacter("c1-missing");
    EXPECT_TRUE(players.ResolveFailed());
    EXPECT_EQ(Owned(*player), (std::vector<std::string>{"c1", "gone", "c1-missing"}));
}
