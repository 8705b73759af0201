#pragma once
// The sales service against the game server (scene "TestSales"): after a
// fresh registration the account's sale records become sale models and sales
// are bought by id, one in TestPurchaseSale and a chain of three in
// TestSequencePurchaseSale, each through the store, "Sales/Purchase" and the
// transaction check. The scene also shows how a product extends the sale
// data: a sale record with an extra field, a sale model that copies it, and a
// dynamic container instantiated with that record type.
#include <array>
#include <memory>
#include <string>

#include "data/Factory.h"
#include "data/GameDynamicModel.h"
#include "data/ISale.h"
#include "data/IWarehouse.h"
#include "data/SaleRecords.h"
#include "devtools/selftests/Test.h"
#include "kernel/di/Installer.h"
#include "liveops/Sale.h"

namespace server {
class CallUserRegister;
class CallPurchaseSale;
template <typename T>
class CallCreator;
}  // namespace server
namespace corebase {
class SalesSystem;
}

namespace devtools {

struct CustomSaleDynamicModel : corebase::SaleDynamicModel {
    std::string newField;
    template <typename V>
    void Visit(V& v) {
        corebase::SaleDynamicModel::Visit(v);
        v("newField", newField);
    }
};

// The framework's dynamic container with CustomSaleDynamicModel for its sales.
class CustomGameDynamicModel
    : public corebase::GameDynamicModel<corebase::PlayerDynamicModel, corebase::CharacterDynamicModel,
                                        corebase::ItemDynamicModel, corebase::BuildingDynamicModel,
                                        corebase::InventoryDynamicModel, corebase::ProgressDynamicModel,
                                        corebase::QuestDynamicModel, corebase::QuestGroupDynamicModel,
                                        corebase::StatisticsDynamicModel, corebase::InBoxModel,
                                        CustomSaleDynamicModel> {
public:
    using GameDynamicModel::GameDynamicModel;
};

class CustomSale : public corebase::Sale {
public:
    std::string newField;
    void AssociateWith(std::shared_ptr<corebase::SaleDynamicModel> record) override;
};

class CustomSaleFactory : public corebase::IFactory<corebase::ISale> {
public:
    std::shared_ptr<corebase::ISale> Create() override { return std::make_shared<CustomSale>(); }
};

// The message bus, the two containers (CustomGameDynamicModel as the local
// player's), the sales service and registry, the call factory with the
// purchase and registration creators, and the factory of CustomSale.
class DiTestSalesInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

// Starts the scene's store layer when it starts, as the game's start-up
// does after its login (the sales tests buy through it).
class TestSalesStoreStarter : public platform::Component {
public:
    void Start() override;
};

// What both tests share: the registration and the registry rebuilt from the records.
class SalesTestBase : public Test {
public:
    void Inject(kernel::DiContainer& container) override;

protected:
    void Register(std::function<void()> onOk, std::function<void()> onFail);
    void RefreshWarehouses();

    std::shared_ptr<server::CallCreator<server::CallUserRegister>> _registerCallFactory;
    std::shared_ptr<server::CallCreator<server::CallPurchaseSale>> _purchaseCallFactory;
    std::shared_ptr<corebase::IFactory<corebase::ISale>> _saleFactory;
    std::shared_ptr<CustomGameDynamicModel> _gameDynamicModel;
    std::shared_ptr<corebase::IWarehouse<corebase::ISale>> _salesWarehouse;
    std::shared_ptr<corebase::SalesSystem> _salesSystem;
};

class TestPurchaseSale : public SalesTestBase {
public:
    static constexpr const char* SaleId = "TEST_SALE_1";

protected:
    void DoTest() override;
    // Empties the container in the frame of the start, before the registration answers.
    void CleanData() override;
};

class TestSequencePurchaseSale : public SalesTestBase {
protected:
    void DoTest() override;

private:
    void Step(size_t k);
    const std::array<std::string, 3> _saleIds{"TEST_SALE_1", "TEST_SALE_2", "TEST_SALE_1"};
};

}  // namespace devtools
