/*
 * Buys sales by id on a newly registered account and passes when the purchase callbacks report
 * success. Register starts each test; its OK action rebuilds the sale registry from the player's
 * records, and only then does the sales service purchase from it. Everything after DoTest runs in
 * callbacks that capture the test object, so it must stay alive until the last one has run.
 */
#include "devtools/selftests/SalesSelfTests.h"

#include "data/GameDataBindings.h"
#include "data/GameDataContainers.h"
#include "devtools/selftests/IntegrationTest.h"
#include "kernel/bus/MessageBus.h"
#include "liveops/SalesSystem.h"
#include "platform/core/Log.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"

namespace devtools {

void CustomSale::AssociateWith(std::shared_ptr<corebase::SaleDynamicModel> record) {
    corebase::Sale::AssociateWith(record);
    // The base class accepts any sale record, so the extra field is copied only when the record
    // really is the custom type; otherwise newField keeps its value.
    if (auto custom = std::dynamic_pointer_cast<CustomSaleDynamicModel>(record)) newField = custom->newField;
}

// The scene's server installer binds the bus, the call factory and the call
// creators too: a contract already bound is left as it is (two bindings of
// one contract would leave it unresolvable).
void DiTestSalesInstaller::InstallBindings(kernel::DiContainer& container) {
    if (!container.HasBinding<kernel::IMessageBus>()) container.Bind<kernel::IMessageBus>().To<kernel::MessageBus>().AsSingle();
    corebase::BindGameDataContainers<Game::GameStaticModel, CustomGameDynamicModel>(container);
    // The three contracts share one instance, so the tests and code that asks for the interface
    // work on the same service.
    container.Bind<corebase::SalesSystem, corebase::ISalesSystem, kernel::IInitializable>()
        .To<corebase::SalesSystem>()
        .AsSingle();
    container.Bind<corebase::SalesWarehouse, corebase::IWarehouse<corebase::ISale>>()
        .To<corebase::SalesWarehouse>()
        .AsSingle();
    if (!container.HasBinding<server::CallFactory>()) container.Bind<server::CallFactory>().AsSingle().NonLazy();
    if (!container.HasBinding<server::CallPurchaseSale::Factory>())
        container.Bind<server::CallPurchaseSale::Factory>().AsSingle().NonLazy();
    if (!container.HasBinding<server::CallUserRegister::Factory>())
        container.Bind<server::CallUserRegister::Factory>().AsSingle().NonLazy();
    // RefreshWarehouses creates its models through this contract, which is how the registry comes
    // to hold CustomSale objects.
    container.Bind<corebase::IFactory<corebase::ISale>>().To<CustomSaleFactory>().AsSingle();
}

void TestSalesStoreStarter::Start() {
    auto& container = Test::SceneContainer();
    if (auto store = container.TryResolve<corebase::INativeInAppSystem>())
        store->Initialize();
    else
        platform::Log::Error("#Test# The sales test scene binds no store layer");
}

void SalesTestBase::Inject(kernel::DiContainer& container) {
    _registerCallFactory = container.Resolve<server::CallUserRegister::Factory>();
    _purchaseCallFactory = container.Resolve<server::CallPurchaseSale::Factory>();
    _saleFactory = container.Resolve<corebase::IFactory<corebase::ISale>>();
    _gameDynamicModel = container.Resolve<CustomGameDynamicModel>(corebase::kLocalPlayerId);
    _salesWarehouse = container.Resolve<corebase::IWarehouse<corebase::ISale>>();
    _salesSystem = container.Resolve<corebase::SalesSystem>();
}

void SalesTestBase::Register(std::function<void()> onOk, std::function<void()> onFail) {
    auto call = std::static_pointer_cast<server::CallUserRegister>(_registerCallFactory->CreateCall());
    call->Call([onOk = std::move(onOk)](server::CallBase&) { onOk(); },
               [onFail = std::move(onFail)](server::CallBase&) { onFail(); });
}

// Turns the current sale records into models. Clearing first removes models whose records are gone
// and keeps a repeated call from registering an id twice.
void SalesTestBase::RefreshWarehouses() {
    _salesWarehouse->Clear();
    for (const auto& id : _gameDynamicModel->Sales()) {
        auto record = _gameDynamicModel->GetSale(id);
        // An id without a record is skipped and gets no model.
        if (!record) continue;
        auto sale = _saleFactory->Create();
        sale->AssociateWith(record);
        _salesWarehouse->Register(id, sale);
    }
    // Runs after the loop so that references are resolved with all the models registered.
    _salesWarehouse->ResolveAllReferences();
}

void TestPurchaseSale::DoTest() {
    Register(
        [this] {
            RefreshWarehouses();
            _salesSystem->Purchase(
                SaleId, [](std::shared_ptr<server::CallPurchaseSale>) { IntegrationTest::Pass(); },
                [] { IntegrationTest::Fail(); });
        },
        [] { IntegrationTest::Fail("Error from server when registering user."); });
}

void TestPurchaseSale::CleanData() { _gameDynamicModel->Clear(); }

void TestSequencePurchaseSale::DoTest() {
    Register([this] { Step(0); }, [] { IntegrationTest::Fail("Failed to register new user"); });
}

// Buys the sale at index k, and its success callback starts the next step, so purchases never
// overlap. With three ids, k goes 0, 1, 2 and then the test passes; a failure ends the chain. k
// must be below the size of _saleIds.
void TestSequencePurchaseSale::Step(size_t k) {
    // Rebuilt at each step, so a purchase starts from the records as they stand after the previous
    // one.
    RefreshWarehouses();
    const std::string saleId = _saleIds[k];
    _salesSystem->Purchase(
        saleId,
        [this, k](std::shared_ptr<server::CallPurchaseSale>) {
            if (k + 1 < _saleIds.size())
                Step(k + 1);
            else
                IntegrationTest::Pass();
        },
        [saleId] { IntegrationTest::Fail("Failed to purchase sale " + saleId); });
}

}  // namespace devtools
