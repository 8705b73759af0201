/*
 * Checks the sales system against a fake store and an analytics recorder. A refresh builds the
 * sales from the player state's records, links each to its pack, reports it as assigned and writes
 * its id to the preferences. A purchase then goes through the store, whose result decides the
 * system's last error and the events sent. The fake store answers inside the call, so a test can
 * check the outcome on the next line.
 */
#include "liveops/SalesSystem.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"
#include "liveops/DISalesInstaller.h"
#include "liveops/FunnelSystem.h"
#include "platform/device/PreferenceStore.h"
#include "server/account/UserModel.h"

using namespace corebase;

namespace {

// A store layer that answers every purchase at once with the result set.
struct AnsweringStore : INativeInAppSystem {
    // Purchases are cancelled unless a test sets another result.
    PURCHASE_RESULT answer = PURCHASE_RESULT::CANCEL;
    std::map<std::string, NativeInApp> catalogue;
    std::map<std::string, std::shared_ptr<INativeSubscription>> subscriptions;
    std::string text;
    // `asked` records the skus that really reached the store, which lets a test tell a purchase
    // refused earlier from one that the store turned down.
    std::vector<std::string> skus, asked;
    std::shared_ptr<InAppSettings> settings() const override { return nullptr; }
    const std::map<std::string, NativeInApp>& nativeInApps() const override { return catalogue; }
    const std::map<std::string, std::shared_ptr<INativeSubscription>>& nativeSubcriptions() const override {
        return subscriptions;
    }
    bool areNativeInAppsLoaded() const override { return true; }
    PURCHASE_RESULT lastPurchaseResult() const override { return answer; }
    const std::string& receipt() const override { return text; }
    const std::string& signature() const override { return text; }
    bool isTestAccount() const override { return false; }
    const std::vector<std::string>& Skus() const override { return skus; }
    void Initialize() override {}
    void RequestInAppsData() override {}
    // The callback runs before this returns, so failure actions have already been counted when the
    // test goes on.
    void Purchase(const std::string& sku, OnPurchase callback) override {
        asked.push_back(sku);
        callback(answer);
    }
    void FinishTransaction(const std::string&) override {}
};

class SalesSystemTest : public ::testing::Test {
protected:
    // Dependencies are bound before the container starts, and the static and player records are in
    // place before the sales system is resolved.
    SalesSystemTest() {
        DISalesInstaller().InstallBindings(container);
        container.BindInstance<IGameDynamicModel>(dynamicModel, "localplayer");
        container.BindInstance<IGameStaticModel>(staticModel);
        container.BindInstance<kernel::IAnalyticsProvider>(analytics);
        container.BindInstance<platform::IPreferenceStore>(preferences);
        container.BindInstance<INativeInAppSystem>(store);
        container.BindInstance<server::UserModel>(user, "localplayer");
        auto funnels = std::make_shared<FunnelSettings>();
        // With a single name, funnel index 0 is the one valid choice; the cancel test uses -1 and
        // 3 to fall outside on either side.
        funnels->funnelNames = {"WHALES"};
        container.BindInstance(funnels);
        container.Bind<FunnelSystem, IFunnelSystem>().To<FunnelSystem>().AsSingle();
        container.Start();
        auto pack = std::make_shared<InAppStaticModel>();
        pack->id = "SALE_PACK";
        pack->sku = "com.orchard.sale";
        staticModel->SetInApp(pack->id, pack);
        for (const char* id : {"SALE_A", "SALE_B"}) {
            auto record = std::make_shared<SaleDynamicModel>();
            record->id = id;
            // The record names the pack by its sku and not by its id "SALE_PACK", so the link has
            // to be found by searching on the sku.
            record->in_app = "com.orchard.sale";
            dynamicModel->SetSale(id, record);
        }
        sales = container.Resolve<SalesSystem>();
    }
    // Flattens an event to its name followed by its categories, such as "SALE_A/Sales/Assigned".
    // An empty category remains visible as a double slash. Categories is dereferenced unchecked,
    // so the events read here must carry it.
    std::vector<std::string> Designs() const {
        std::vector<std::string> out;
        for (const auto& d : analytics->designs) {
            std::string line = d.Name;
            for (const auto& c : *d.Categories) line += "/" + c;
            out.push_back(line);
        }
        return out;
    }

    kernel::DiContainer container;
    std::shared_ptr<GameDynamicModel<>> dynamicModel = std::make_shared<GameDynamicModel<>>();
    std::shared_ptr<GameStaticModel<>> staticModel = std::make_shared<GameStaticModel<>>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<AnsweringStore> store = std::make_shared<AnsweringStore>();
    std::shared_ptr<server::UserModel> user = std::make_shared<server::UserModel>();
    std::shared_ptr<SalesSystem> sales;
};

}  // namespace

// The sales are handled in the order A, B, and each overwrites the same preference, which leaves
// SALE_B. A second refresh reports both again, giving 2 + 2 = 4 events.
TEST_F(SalesSystemTest, EveryRebuildReportsTheAssignedSalesAndResolvesTheirPackBySku) {
    sales->RefreshWarehouses();
    EXPECT_EQ(Designs(), (std::vector<std::string>{"SALE_A/Sales/Assigned", "SALE_B/Sales/Assigned"}));
    EXPECT_EQ(preferences->GetString(SalesSystem::kCurrentSale), "SALE_B");
    auto warehouse = container.Resolve<IWarehouse<ISale>>();
    ASSERT_NE(warehouse->Find("SALE_A"), nullptr);
    ASSERT_NE(warehouse->Find("SALE_A")->InApp(), nullptr);
    EXPECT_EQ(warehouse->Find("SALE_A")->InApp()->id, "SALE_PACK");
    sales->RefreshWarehouses();
    EXPECT_EQ(Designs().size(), 4u) << "the preference ends on the last one each time";
}

// The plain cancel event is sent in each case, and a second one under the funnel when the index is
// not negative. Index 3 has no name, so its category is empty.
TEST_F(SalesSystemTest, ACancelledSaleIsReportedUnderTheFunnelWhenThePlayerHasOne) {
    sales->RefreshWarehouses();
    struct Case {
        int funnel;
        std::vector<std::string> designs;
    } cases[] = {
        {-1, {"SALE_A/Sales/Canceled"}},
        {0, {"SALE_A/Sales/Canceled", "SALE_A/Sales/WHALES/Canceled"}},
        {3, {"SALE_A/Sales/Canceled", "SALE_A/Sales//Canceled"}},  // beyond the names: no funnel id
    };
    for (const auto& c : cases) {
        user->funnel = c.funnel;
        // Drops the events of the refresh or of the case before, so that the comparison sees this
        // purchase alone.
        analytics->designs.clear();
        int failures = 0;
        sales->Purchase("SALE_A", nullptr, [&] { ++failures; });
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(sales->LastOperationError(), SalesSystem::EError::NATIVE_CANCELED);
        EXPECT_EQ(Designs(), c.designs) << c.funnel;
    }
    store->answer = PURCHASE_RESULT::ERROR;
    analytics->errors.clear();
    sales->Purchase("SALE_B", nullptr, [] {});
    EXPECT_EQ(sales->LastOperationError(), SalesSystem::EError::NATIVE_ERROR);
    ASSERT_EQ(analytics->errors.size(), 1u);
    EXPECT_EQ(analytics->errors[0].Name, "SALE_ERROR_NATIVE_ERROR");
    int unknown = 0;
    sales->Purchase("NO_SALE", nullptr, [&] { ++unknown; });
    EXPECT_EQ(unknown, 1);
    // Three cancelled purchases and one store error make 4; NO_SALE runs its failure action
    // without adding a fifth.
    EXPECT_EQ(store->asked.size(), 4u) << "an unknown sale never reaches the store";
}
