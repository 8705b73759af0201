/*
 * Registers characters that name each other as evolution targets and checks how the warehouse
 * links them. Registration only queues a character; a resolve call then looks its target up by id
 * and stores a weak link. Characters whose target is absent stay in the queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CharacterWarehouse.h"

using corebase::Character;
using corebase::CharacterWarehouse;

namespace {

// The target is named by the other character's registration id, not by its "T_" definition id; an
// empty target means the character evolves into nothing.
std::shared_ptr<Character> MakeCharacter(const std::string& id, const std::string& evolvesInto) {
    auto definition = std::make_shared<corebase::CharacterStaticModel>();
    definition->id = "T_" + id;
    definition->evolution_target = evolvesInto;
    auto record = std::make_shared<corebase::CharacterDynamicModel>();
    record->id = id;
    return std::make_shared<Character>(definition, record);
}

}  // namespace

TEST(CharacterWarehouseTest, AnEvolutionTargetRegisteredLaterIsFoundInTheFirstPass) {
    CharacterWarehouse warehouse;
    auto egg = MakeCharacter("egg", "chick");
    auto chick = MakeCharacter("chick", "");
    warehouse.Register("egg", egg);
    warehouse.Register("chick", chick);
    // The egg comes first in the queue, yet one pass is enough because a target only has to be
    // registered, not resolved.
    EXPECT_TRUE(warehouse.ResolveFailed());
    EXPECT_EQ(egg->EvolutionTarget.lock(), chick);
    EXPECT_EQ(chick->EvolutionTarget.lock(), nullptr);
}

TEST(CharacterWarehouseTest, ACharacterWhoseTargetNeverComesStaysPending) {
    CharacterWarehouse warehouse;
    platform::CapturingLogSink log;
    auto lonely = MakeCharacter("lonely", "ghost");
    warehouse.Register("lonely", lonely);
    warehouse.Register("plain", std::make_shared<Character>());  // no definition: nothing to point at
    EXPECT_FALSE(warehouse.ResolvePending());
    EXPECT_EQ(warehouse.FailedElements.Count(), 1);
    EXPECT_EQ(warehouse.FailedElements.Peek(), lonely);
    EXPECT_EQ(lonely->EvolutionTarget.lock(), nullptr);
}

TEST(CharacterWarehouseTest, CharactersThatEvolveIntoEachOtherAreFreedWithTheWarehouse) {
    std::weak_ptr<Character> left;
    {
        CharacterWarehouse warehouse;
        auto a = MakeCharacter("a", "b");
        auto b = MakeCharacter("b", "a");
        // Only this weak pointer outlives the block, so it expires only if the links between a and
        // b do not own their targets.
        left = a;
        warehouse.Register("a", a);
        warehouse.Register("b", b);
        EXPECT_TRUE(warehouse.ResolvePending());
        EXPECT_EQ(b->EvolutionTarget.lock(), a);
    }
    EXPECT_TRUE(left.expired());
}
