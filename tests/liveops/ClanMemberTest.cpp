/*
 * Checks that clan members read from JSON are built by whatever ClanMemberFactory the container
 * holds. The test installs the JSON and clan bindings, swaps in a factory that counts, and fills a
 * record whose map is declared on the member interface. The converter bound by the clan installer
 * links the JSON service to that factory.
 */
#include "liveops/ClanMember.h"

#include <gtest/gtest.h>

#include <map>

#include "data/Warehouses.h"
#include "kernel/json/DIJsonInstaller.h"
#include "kernel/json/JsonSystem.h"
#include "liveops/clans/ClanSystem.h"

using namespace corebase;

namespace {

// Counts the members it makes.
struct CountingFactory : ClanMemberFactory {
    int made = 0;
    std::shared_ptr<ClanMember> Create() override {
        ++made;
        return ClanMemberFactory::Create();
    }
};

// The map holds interface pointers, so the reader needs the creation converter to get a concrete
// member before it can fill one.
struct ClanRecord {
    std::map<std::string, std::shared_ptr<IClanMember>> members;
    template <typename V>
    void Visit(V& v) {
        v("members", members);
    }
};

}  // namespace

TEST(ClanMemberTest, TheJsonServiceMakesEveryMemberThroughTheBoundFactoryThenFillsIt) {
    kernel::DiContainer container;
    auto factory = std::make_shared<CountingFactory>();
    kernel::DIJsonInstaller().InstallBindings(container);
    DiClanSystemInstaller().InstallBindings(container);
    container.BindInstance<ClanMemberFactory>(factory);  // replaces the installer's own
    container.Start();

    auto converter = container.Resolve<ClanMemberJsonCreationConverter>();
    // Both sides are cast to the interface pointer, so the comparison holds only if the two
    // bindings lead to the same object.
    EXPECT_EQ(container.Resolve<kernel::IJsonCreationConverter>().get(),
              static_cast<kernel::IJsonCreationConverter*>(converter.get()));
    EXPECT_EQ(container.Resolve<IWarehouse<IClan>>().get(),
              static_cast<IWarehouse<IClan>*>(container.Resolve<ClanWarehouse>().get()));

    auto json = container.Resolve<kernel::IJsonSystem>();
    ClanRecord clan;
    ASSERT_TRUE(json->PopulateObject(
        R"({"members":{"U1":{"Id":"U1","nick":"Ann","elo":1200,"level":7},"U2":{"Id":"U2","nick":"Bo"}}})", clan));
    ASSERT_EQ(clan.members.size(), 2u);
    auto* ann = dynamic_cast<ClanMember*>(clan.members["U1"].get());
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Id(), "U1");
    EXPECT_EQ(ann->nick(), "Ann");
    EXPECT_EQ(ann->elo(), 1200);
    EXPECT_EQ(ann->level(), 7);
    // A lower bound: at least one creation for each of U1 and U2, without fixing how many more the
    // reader may ask for.
    EXPECT_GE(factory->made, 2);
    // U2's input has no elo or level, so writing it back shows that fields absent from the reply
    // stay at 0 and are still written.
    EXPECT_EQ(json->SerializeObject(clan).find(R"("U2":{"Id":"U2","nick":"Bo","elo":0,"level":0})") !=
                  std::string::npos,
              true)
        << json->SerializeObject(clan);
}
