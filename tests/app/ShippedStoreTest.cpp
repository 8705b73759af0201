// The store purchases of the shipped game at work, over the shipped scenes,
// the sandbox store and orchard-server on loopback: a pack bought in the
// store is granted by "Buy/InApp", confirmed by "Buy/Test" and only then
// reported; every store and server outcome reaches the caller with its code,
// one purchase runs at a time and its lock is always released; a purchase
// whose grant did not arrive is claimed at the next start, once; a replayed
// receipt is refused; goods are bought with gems ("Buy/InGame"); the day's
// sale is bought through the simple sales menu ("Sales/Purchase", noSales).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ShippedGame.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IncrementalSale.h"
#include "data/TaskInitWarehouses.h"
#include "data/PendingPurchases.h"
#include "liveops/SalesMenu.h"
#include "liveops/SalesSystem.h"
#include "platform/store/SandboxStore.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/Button.h"
#include "server/account/UserModel.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"
#include "services/store/InAppSystem.h"
#include "services/store/InGameSystem.h"
#include "services/store/NativeInAppSystemYondra.h"

namespace {

using corebase::PURCHASE_RESULT;

// Every record the purchase services send, as "design a/b/c", "business id", ... in order; forwarded on.
class TraceAnalytics : public kernel::IAnalyticsProvider {
public:
    // The vector is kept by reference, so one trace can collect from several services in true
    // order, and it has to live as long as records are still sent. A null `next` is allowed; see
    // SendEvent.
    TraceAnalytics(std::vector<std::string>& trace, std::shared_ptr<kernel::IAnalyticsProvider> next)
        : trace_(trace), next_(std::move(next)) {}
    // These calls end here: nothing but SendEvent is passed to the wrapped provider, so a test
    // that needs its user id or currency set must do that on the provider itself.
    void Initialize() override {}
    void SetUserId(const std::string&) override {}
    void SetCurrencyCode(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    // Tries the known record types in turn and writes one line for the first that matches. A
    // record of another type leaves no line but is still forwarded, so wrapping a service does not
    // change what the next provider receives.
    bool SendEvent(const kernel::IEvent* record) override {
        if (auto* d = dynamic_cast<const kernel::DesignEvent*>(record)) {
            std::string line = "design";
            // Categories are joined with one space before each: {"InApps", "Client", "Start"}
            // becomes "design InApps Client Start". Absent categories leave just "design", and an
            // empty category shows as two spaces in a row.
            for (const auto& c : d->Categories.value_or(std::vector<std::string>{})) line += " " + c;
            trace_.push_back(line);
        } else if (auto* b = dynamic_cast<const kernel::BusinessEvent*>(record)) {
            // The amount of money is left out, so the expected traces hold the item and the
            // currency but do not depend on the price.
            trace_.push_back("business " + b->ItemId + " " + b->Currency);
        } else if (auto* r = dynamic_cast<const kernel::ResourceEvent*>(record)) {
            // Neither the direction nor the item of the flow is written: 20 gems spent read
            // "resource gems 20" and one bolt gained reads "resource BOLT_2 1".
            trace_.push_back("resource " + r->ResourceType + " " + std::to_string(r->ResourceAmount));
        } else if (auto* c = dynamic_cast<const kernel::CheckoutInitiatedEvent*>(record)) {
            trace_.push_back("checkout " + c->itemId);
        } else if (auto* e = dynamic_cast<const kernel::ErrorEvent*>(record)) {
            trace_.push_back("error " + e->Name);
        }
        // Without a next provider the record counts as sent, so the service under test sees a
        // success.
        return next_ ? next_->SendEvent(record) : true;
    }

private:
    std::vector<std::string>& trace_;
    std::shared_ptr<kernel::IAnalyticsProvider> next_;
};

// One start of the game with its store: the game shown and the store's catalogue loaded.
class StoreGame : public apptest::GameStart {
public:
    using GameStart::GameStart;

    // Hides the base method and also does the Start(), so a test calls this alone. The catalogue
    // is awaited last because a purchase without it is answered with an error at once. TryResolve
    // lets the condition stay false, and be asked again on the next step, while the service is not
    // there yet.
    bool ReachGame() {
        if (!Start() || !GameStart::ReachGame()) return false;
        return StepUntil([this] {
            auto native = project().TryResolve<corebase::INativeInAppSystem>();
            return native && native->areNativeInAppsLoaded();
        });
    }
    kernel::DiContainer& project() { return boot().container(); }
    // Resolved anew at each call. The tests count on getting the same instance back: Trace() swaps
    // the provider on the very object whose Purchase() is called later.
    services::InAppSystem& inApps() { return *project().Resolve<services::InAppSystem>(); }
    services::NativeInAppSystemYondra& native() { return *project().Resolve<services::NativeInAppSystemYondra>(); }
    platform::SandboxStore& store() {
        // The cast to a reference throws std::bad_cast if the container holds another kind of
        // store. It returns the container's store, which is no longer the one in use once a test
        // has assigned `native().store` itself.
        return dynamic_cast<platform::SandboxStore&>(*project().Resolve<platform::IStoreService>());
    }
    std::shared_ptr<const corebase::InAppStaticModel> Pack(const std::string& id) {
        return project().Resolve<corebase::IGameStaticModel>()->GetInApp(id);
    }
    // Reads the local player's account as the game holds it now. -1 means there is no gems entry
    // at all, which keeps that case apart from a balance of 0.
    int Gems() {
        auto user = project().Resolve<server::UserModel>("localplayer");
        auto it = user->resources().find("gems");
        return it == user->resources().end() ? -1 : it->second.Value();
    }
    // The purchase services report into the trace too.
    void Trace(std::vector<std::string>& trace) {
        // The old provider becomes the `next` of the new one, so records still reach it. Calling
        // Trace() twice on one run would chain two tracers and write each record twice.
        // InGameSystem is not covered here; a test that needs it wraps it separately.
        inApps().analyticsProvider = std::make_shared<TraceAnalytics>(trace, inApps().analyticsProvider);
        native().analyticsProvider = std::make_shared<TraceAnalytics>(trace, native().analyticsProvider);
        auto sales = project().Resolve<corebase::SalesSystem>();
        sales->analyticsProvider = std::make_shared<TraceAnalytics>(trace, sales->analyticsProvider);
    }
};
using GameRun = StoreGame;

// Each test makes its own GameRun on the fixture's server and data directory. Runs made one after
// another in the same test share both, which is how a purchase left open by one start can be seen
// by the next.
class ShippedStoreTest : public apptest::ShippedGameTest {
protected:
    // Buys the pack in the end-callback form and steps until the caller is answered.
    std::shared_ptr<server::CallInApp> Buy(GameRun& run, const std::string& pack, double seconds = 30) {
        // Stays null if no answer comes within `seconds`, so callers check the returned pointer
        // before they read the result. A longer limit is passed where dropped requests have to be
        // retried first.
        std::shared_ptr<server::CallInApp> answer;
        run.inApps().Purchase(run.Pack(pack), "Shop", [&](std::shared_ptr<server::CallInApp> c) { answer = c; });
        run.StepUntil([&] { return answer != nullptr; }, seconds);
        return answer;
    }
    // Builds a new PendingPurchases over the data directory at each call, so the count comes from
    // what is stored there and not from an object inside the running game.
    size_t Pending() const { return corebase::PendingPurchases(dataDir).All().size(); }
};

TEST_F(ShippedStoreTest, APackIsBoughtInTheStoreGrantedCheckedAndThenReported) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    std::vector<std::string> trace;
    // Wrapped after the game is reached, so records of the start-up do not end up in the exact
    // list compared below.
    run.Trace(trace);
    const int gems = run.Gems();
    EXPECT_EQ(static_cast<corebase::INativeInAppSystem&>(run.native()).Find("com.orchard.gems_1")->price(), "€1.99") << "the store's own price text";

    std::shared_ptr<server::CallInApp> answer;
    run.inApps().Purchase(run.Pack("GEMS_PACK_1"), "Shop", [&](std::shared_ptr<server::CallInApp> c) {
        answer = c;
        // The caller's answer goes into the same vector as the analytics records, which lets the
        // comparison below check its place among them.
        trace.push_back("caller " + std::to_string(c->result));
    });
    // Read before any step is run: the purchase takes the lock inside the call itself and finishes
    // later.
    EXPECT_EQ(run.inApps().LastPurchaseResult(), PURCHASE_RESULT::IN_PROCESS);
    ASSERT_TRUE(run.StepUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(answer->result, 1);
    ASSERT_EQ(answer->prizes.size(), 1u);
    EXPECT_EQ(answer->prizes[0].value, 100);
    EXPECT_EQ(run.Gems(), gems + 100) << "the reply's account was merged";
    EXPECT_EQ(run.inApps().LastPurchaseResult(), PURCHASE_RESULT::SUCCESS);
    EXPECT_EQ(Pending(), 0u) << "granted: no longer pending";
    EXPECT_TRUE(run.store().pending().empty()) << "the store's transaction is finished";
    // The caller is answered before the last four records are sent, so the test waits for all ten.
    // The half second after that gives a surplus record time to appear, which would break the
    // equality.
    ASSERT_TRUE(run.StepUntil([&] { return trace.size() >= 10; }, 10));
    run.Step(0.5);
    // The order is the point of the list. "caller 1" stands between "Server Started" and "Server
    // Success": the player gets the goods without waiting for the confirmation, while the business
    // and resource records come after it.
    const std::vector<std::string> expected{"checkout GEMS_PACK_1",
                                            "design InApps Client Start",
                                            "design InApps Client Try",
                                            "design InApps Client Success",
                                            "design InApps Server Started",
                                            "caller 1",
                                            "design InApps Server Success",
                                            "design Shop InApp",
                                            "business GEMS_PACK_1 EUR",
                                            "resource gems 100"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(Requests().value("Buy/InApp", 0), 1);
    EXPECT_EQ(Requests().value("Buy/Test", 0), 1);
    ASSERT_TRUE(run.Quit());
}

// One scripted purchase: the store's replies, one used up per try, then the code the caller must
// get, the result the system must remember and the number of tries.
struct StoreOutcome {
    std::vector<std::string> script;
    int result;
    PURCHASE_RESULT last;
    int tries;
};

TEST_F(ShippedStoreTest, EveryStoreOutcomeReachesTheCallerAndReleasesTheLock) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    // A refusal by the player or the payment ends after one try; the other failures get a second
    // one. With {"SignatureInvalid", "Success"} the first try fails, the second is paid, and the
    // caller gets 1 after 2 tries.
    const StoreOutcome outcomes[] = {
        {{"UserCancelled"}, -1, PURCHASE_RESULT::CANCEL, 1},
        {{"PaymentDeclined"}, -1, PURCHASE_RESULT::CANCEL, 1},
        {{"Unknown", "Unknown"}, 2, PURCHASE_RESULT::ERROR, 2},  // tried again once, then reported
        {{"SignatureInvalid", "Success"}, 1, PURCHASE_RESULT::SUCCESS, 2},
        {{"NoPayload", "ProductUnavailable"}, 2, PURCHASE_RESULT::ERROR, 2},
        {{"DuplicateTransaction", "ExistingPurchasePending"}, 2, PURCHASE_RESULT::ERROR, 2},
        {{"PurchasingUnavailable", "PurchasingUnavailable"}, 2, PURCHASE_RESULT::ERROR, 2},
    };
    // The rows share one run, and that is what proves the release of the lock: if a row left it
    // held, the next Buy would be turned away without a try in the store, and its remembered
    // result would not match.
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.script.front());
        run.store().Script(o.script);
        auto answer = Buy(run, "GEMS_PACK_1");
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->result, o.result);
        EXPECT_EQ(run.inApps().LastPurchaseResult(), o.last);
        // Compared with the row's own number, so the count has to begin again with each purchase
        // and not add up over the rows.
        EXPECT_EQ(run.native().tries(), o.tries);
    }
    // Counted over all seven rows: the single request belongs to the row whose second try
    // succeeds. The default 0 covers a path that was never requested.
    EXPECT_EQ(Requests().value("Buy/InApp", 0), 1) << "only the bought one was sent";

    // A store that does not come up again: -2, nothing sent.
    platform::SandboxStoreSettings broken;
    broken.initFailure = platform::StoreInitFailure::PurchasingUnavailable;
    auto unavailable = std::make_shared<platform::SandboxStore>(run.engine(), broken, false);
    // Puts the failing store in place of the working one and initialises again. The step
    // afterwards lets the failure arrive before the purchase is made.
    run.native().store = unavailable;
    run.native().Initialize();
    run.Step(1);
    auto answer = Buy(run, "GEMS_PACK_1");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->result, -2);
    EXPECT_EQ(run.inApps().LastPurchaseResult(), PURCHASE_RESULT::PURCHASING_UNAVAILABLE);
    EXPECT_EQ(run.native().tries(), 1) << "not tried again";
    // Without a catalogue: 2 at once, and the store is not asked.
    run.native().RequestInAppsData();
    // The failing store is still in place, so the catalogue asked for again does not arrive.
    // Tracing starts before the purchase so that even a lone checkout record would be noticed.
    std::vector<std::string> trace;
    run.Trace(trace);
    answer = Buy(run, "GEMS_PACK_1");
    ASSERT_NE(answer, nullptr);
    // Differs from the -2 above: here the purchase stops at the missing catalogue, before it comes
    // to the state of the store.
    EXPECT_EQ(answer->result, 2);
    EXPECT_TRUE(trace.empty()) << "no checkout, no store events";
    EXPECT_EQ(Requests().value("Buy/InApp", 0), 1);
    ASSERT_TRUE(run.Quit());
}

TEST_F(ShippedStoreTest, OnePurchaseAtATimeEvenWhenTheGrantIsRefusedForAnotherDevice) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    // Lists rather than single values, so that a callback run twice would fail the comparisons.
    std::vector<int> first, second;
    run.inApps().Purchase(run.Pack("GEMS_PACK_1"), "Shop",
                          [&](std::shared_ptr<server::CallInApp> c) { first.push_back(c->result); });
    // No step has run since the first purchase began, so it surely still holds the lock.
    run.inApps().Purchase(run.Pack("GEMS_PACK_2"), "Shop",
                          [&](std::shared_ptr<server::CallInApp> c) { second.push_back(c->result); });
    std::vector<PURCHASE_RESULT> byResult;
    // The explicit OnPurchase picks the overload that reports a PURCHASE_RESULT. The same
    // rejection reads 2 in the call form and IN_PROCESS in this one.
    run.inApps().Purchase(run.Pack("GEMS_PACK_2"), "Shop", services::OnPurchase([&](PURCHASE_RESULT r) { byResult.push_back(r); }));
    EXPECT_EQ(second, std::vector<int>{2}) << "answered at once";
    EXPECT_EQ(byResult, std::vector<PURCHASE_RESULT>{PURCHASE_RESULT::IN_PROCESS});
    ASSERT_TRUE(run.StepUntil([&] { return !first.empty(); }));
    EXPECT_EQ(first, std::vector<int>{1});
    // The two rejected purchases never got as far as the store.
    EXPECT_EQ(run.store().purchasesStarted(), 1);

    // The server refuses the grant for a session open on another device: the call engine ends it with
    // neither action, yet the purchase ends, as failed, and the next one is taken.
    SetFault({{"kind", "reply"}, {"path", "Buy/InApp"}, {"result", "2"}, {"errorCode", "101"}});
    // The answer carries the server's error code although the purchase failed, so the caller can
    // tell why.
    auto refused = Buy(run, "GEMS_PACK_1");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->errorCode, 101);
    EXPECT_EQ(run.inApps().LastPurchaseResult(), PURCHASE_RESULT::ERROR);
    EXPECT_EQ(Pending(), 1u) << "paid, not granted: kept for the next start";
}

TEST_F(ShippedStoreTest, APurchaseWhoseGrantFailedIsClaimedAtTheNextStartOnce) {
    int gemsBefore = 0;
    {
        GameRun run(server.baseUrl(), dataDir);
        ASSERT_TRUE(run.ReachGame());
        gemsBefore = run.Gems();
        // Three drops use up all the sends of one grant: the call is sent three times before it
        // gives up. The fault is then spent, and the purchase of GEMS_PACK_1 further down goes
        // through.
        SetFault({{"kind", "drop"}, {"path", "Buy/InApp"}, {"times", "3"}});
        auto answer = Buy(run, "GEMS_PACK_2", 60);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->result, 0) << "the server was not reached";
        EXPECT_EQ(answer->errorCode, 4);
        EXPECT_EQ(run.inApps().LastPurchaseResult(), PURCHASE_RESULT::ERROR);
        EXPECT_EQ(run.Gems(), gemsBefore);
        EXPECT_EQ(Pending(), 1u);
        EXPECT_EQ(run.store().pending(), std::vector<std::string>{"com.orchard.gems_2"}) << "still open in the store";
        // Another pack can be bought while GEMS_PACK_2 is still open; the unfinished grant does
        // not block the shop.
        auto next = Buy(run, "GEMS_PACK_1");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->result, 1) << "the lock was released";
        // Accounts for the 100 gems of GEMS_PACK_1, so that later only the 550 of the claimed pack
        // are left to explain.
        gemsBefore += 100;
        ASSERT_TRUE(run.Quit());
    }
    {
        // The first run has quit and gone out of scope before this one opens the same data
        // directory. Nothing here asks for the claim; the start makes it from the stored entry.
        GameRun run(server.baseUrl(), dataDir);
        ASSERT_TRUE(run.ReachGame());
        ASSERT_TRUE(run.StepUntil([&] { return Pending() == 0; }, 10));
        // Once the entry is gone, a further second gives a second grant the chance to show up in
        // the balance.
        run.Step(1);
        EXPECT_EQ(run.Gems(), gemsBefore + 550) << "granted at the next start";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#InApp# Claiming the pending purchase of GEMS_PACK_2"));
        ASSERT_TRUE(run.Quit());
    }
    {
        GameRun run(server.baseUrl(), dataDir);
        ASSERT_TRUE(run.ReachGame());
        run.Step(2);
        EXPECT_EQ(run.Gems(), gemsBefore + 550) << "and only once";
        // The server's count runs over all three starts: 3 dropped sends of GEMS_PACK_2, 1 for
        // GEMS_PACK_1 and 1 for the claim, 5 in all. The third start adds none.
        EXPECT_EQ(Requests().value("Buy/InApp", 0), 3 + 1 + 1);
        ASSERT_TRUE(run.Quit());
    }
}

TEST_F(ShippedStoreTest, AReplayedReceiptIsRefused) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    auto bought = Buy(run, "GEMS_PACK_1");
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(bought->result, 1);
    const int gems = run.Gems();

    // The call is built by hand with the receipt of the finished purchase, going round
    // InAppSystem. Neither its lock nor its list of pending purchases takes part, so the refusal
    // is the server's own.
    auto replay = run.project().Resolve<server::CallFactory>()->Create<server::CallInApp>();
    replay->Set("inApp", "GEMS_PACK_1");
    replay->Set("receipt", run.native().receipt());
    replay->Set("key", run.native().signature());
    bool failed = false;
    // No success action is given: were the receipt accepted, `failed` would stay false and the
    // wait below would fail the test.
    replay->Call(nullptr, [&](server::CallBase&) { failed = true; });
    ASSERT_TRUE(run.StepUntil([&] { return failed; }));
    EXPECT_EQ(replay->errorCode, 803);

    auto forged = run.project().Resolve<server::CallFactory>()->Create<server::CallInApp>();
    forged->Set("inApp", "GEMS_PACK_2");  // a receipt of another product
    forged->Set("receipt", run.native().receipt());
    forged->Set("key", run.native().signature());
    // Reset, or the wait would end at once on the flag left by the replay.
    failed = false;
    forged->Call(nullptr, [&](server::CallBase&) { failed = true; });
    ASSERT_TRUE(run.StepUntil([&] { return failed; }));
    EXPECT_EQ(forged->errorCode, 803);
    // Checked after both refusals, against the balance taken once the genuine purchase was paid
    // out.
    EXPECT_EQ(run.Gems(), gems);
}

TEST_F(ShippedStoreTest, GoodsAreBoughtWithGemsOnTheServersWord) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    std::vector<std::string> trace;
    run.Trace(trace);
    auto inGame = run.project().Resolve<services::InGameSystem>();
    // Trace() leaves this service out, so it is wrapped here, into the same vector.
    inGame->analyticsProvider = std::make_shared<TraceAnalytics>(trace, inGame->analyticsProvider);
    auto statics = run.project().Resolve<corebase::IGameStaticModel>();
    const int gems = run.Gems();
    // BOLT_2 costs 20 gems, so a smaller balance would make the first purchase fail for the wrong
    // reason.
    ASSERT_GE(gems, 20);

    std::vector<std::shared_ptr<server::CallInGame>> answers;
    auto buy = [&](std::shared_ptr<const corebase::InGameStaticModel> good) {
        // Waits for one answer more than there were before, so each purchase is matched with its
        // own answer and not with an earlier one. The result is true for a refusal too; callers
        // look at the code.
        const size_t before = answers.size();
        inGame->Purchase(good, "BoosterShop",
                         services::OnInGamePurchaseEnds([&](std::shared_ptr<server::CallInGame> c) { answers.push_back(c); }));
        return run.StepUntil([&] { return answers.size() > before; });
    };
    ASSERT_TRUE(buy(statics->GetInGame("BOLT_2")));
    EXPECT_EQ(answers.back()->result, 1);
    EXPECT_EQ(run.Gems(), gems - 20);
    EXPECT_EQ(trace, (std::vector<std::string>{"design BoosterShop InGame", "resource gems 20", "resource BOLT_2 1"}));
    while (run.Gems() >= 20) ASSERT_TRUE(buy(statics->GetInGame("BOLT_4")));
    // The loop has brought the balance under the 20 gems that BOLT_2 costs. The trace is cleared
    // so that what it holds at the end can come from the refused purchases alone.
    trace.clear();
    ASSERT_TRUE(buy(statics->GetInGame("BOLT_2")));
    EXPECT_EQ(answers.back()->errorCode, 802);
    auto unknown = std::make_shared<corebase::InGameStaticModel>();
    // A good made by hand with an id the game does not sell. It gets a code of its own, 801, apart
    // from the 802 for too few gems.
    unknown->id = "NO_SUCH_GOOD";
    ASSERT_TRUE(buy(unknown));
    EXPECT_EQ(answers.back()->errorCode, 801);
    EXPECT_TRUE(trace.empty()) << "a refused purchase is not reported";
    EXPECT_EQ(inGame->LastPurchaseResult(), PURCHASE_RESULT::ERROR);
}

TEST_F(ShippedStoreTest, TheDaysSaleIsBoughtFromTheSalesMenuAndLeavesNoSales) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    std::vector<std::string> trace;
    run.Trace(trace);
    auto sales = run.project().Resolve<corebase::SalesSystem>();
    auto warehouse = run.project().Resolve<corebase::IWarehouse<corebase::ISale>>();
    std::vector<std::string> ids;
    // The ids are copied out first, because the purchase empties the warehouse.
    for (const auto& sale : *warehouse) ids.push_back(sale->Id());
    ASSERT_EQ(ids.size(), 1u) << "the local sale of the day";
    ASSERT_NE(warehouse->Find(ids[0])->InApp(), nullptr) << "its pack resolved";
    const int gems = run.Gems();

    auto menus = run.engine().FindObjectsOfType<corebase::SalesMenu>();
    ASSERT_EQ(menus.size(), 1u) << "the game scene holds the sales menu";
    corebase::SalesMenu* menu = menus.front();
    // The menu rests inactive in the scene. Activating it and stepping gives it time to build its
    // buttons from the warehouse.
    menu->gameObject()->SetActive(true);
    run.Step(0.1);
    ASSERT_EQ(menu->buttons().size(), 1u);
    corebase::SaleButton* button = menu->buttons().front().Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->SaleId(), ids[0]);
    EXPECT_EQ(button->gameObject()->parent(), menu->salesContainer.Get()) << "under the menu's list";
    // From here the purchase runs as the player would start it, through the button and not through
    // a call on SalesSystem.
    button->button.Get()->Click();
    ASSERT_TRUE(run.StepUntil([&] { return !button->purchasing(); }));
    EXPECT_EQ(sales->LastOperationError(), corebase::SalesSystem::EError::NONE);
    EXPECT_EQ(run.Gems(), gems + 300);
    EXPECT_TRUE(warehouse->Walk().begin() == warehouse->Walk().end()) << "noSales: every sale removed";
    EXPECT_TRUE(menu->buttons().empty()) << "the menu was built again, without the sale";
    EXPECT_EQ(Pending(), 0u);
    run.Step(0.5);
    ASSERT_GE(trace.size(), 7u);
    // rfind with position 0 matches at the start of the text alone, which makes it a prefix test;
    // the rest of the sale's id is left open. The first three records are not compared here.
    EXPECT_EQ(trace[3].rfind("business SALE_DAILY_", 0), 0u) << trace[3];
    // The two spaces are an empty category between "Sales" and "Purchased", not a slip in the
    // text.
    EXPECT_EQ(trace[4], "design Sales  Purchased");
    EXPECT_EQ(trace[5], "resource gems 300");
    // For a sale this record follows the business and resource records, while for a plain pack it
    // comes ahead of them.
    EXPECT_EQ(trace[6], "design InApps Server Success");
    EXPECT_EQ(Requests().value("Sales/Purchase", 0), 1);
    // The grant has a path of its own, but the confirmation is the one used for packs.
    EXPECT_EQ(Requests().value("Buy/Test", 0), 1);
    menu->gameObject()->SetActive(false);
    ASSERT_TRUE(run.Quit());
}

// The player state's incremental sales become read-only sale objects in the
// shipped game's warehouse when the warehouse task runs; orchard-server sends
// none, so the first start leaves it empty.
TEST_F(ShippedStoreTest, IncrementalSalesOfThePlayerStateAreKeptAsReadOnlyObjects) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    auto warehouse = run.project().Resolve<corebase::IWarehouse<corebase::IIncrementalSale>>();
    // Checks which class is bound behind the interface, as the read-only objects are made by this
    // one.
    ASSERT_TRUE(std::dynamic_pointer_cast<corebase::IncrementalSalesWarehouse>(warehouse));
    EXPECT_EQ(warehouse->Find("INC_1"), nullptr);

    auto record = std::make_shared<corebase::IncrementalSaleDynamicModel>();
    record->id = "INC_1";
    record->prize = "SEEDS";
    record->type = "resource";
    record->amount = 5;
    record->limit = 3;
    record->resource = "gems";
    record->base_price = 20;
    record->by_purchase_multiplier = 2;
    record->times_purchased = 1;
    record->end_time = 1900000000;
    // Stored under the same key as the record's own id, in the model of the local player, where
    // the task looks for it.
    run.project().Resolve<corebase::IGameDynamicModel>("localplayer")->SetIncrementalSale("INC_1", record);
    auto task = run.project().Instantiate<game::TaskInitWarehouses>();
    // Run by hand because the start-up has already run its own. The sale is looked up right after,
    // with no step between, so the task has to fill the warehouse before DoStart returns.
    task->DoStart();
    auto sale = warehouse->Find("INC_1");
    ASSERT_NE(sale, nullptr);
    // Compares pointers: the sale wraps this very record and does not hold a copy.
    EXPECT_EQ(sale->Data(), record) << "the record itself, shared";
    EXPECT_EQ(std::make_tuple(sale->Prize(), sale->Type(), sale->Amount(), sale->Limit(), sale->Resource()),
              std::make_tuple(std::string("SEEDS"), std::string("resource"), 5, 3, std::string("gems")));
    // Tuples compare several getters in one assertion; the values differ from one another, so two
    // getters mixed up would be noticed.
    EXPECT_EQ(std::make_tuple(sale->BasePrice(), sale->Multiplier(), sale->TimesPurchased(), sale->EndTime()),
              std::make_tuple(20, 2, 1, 1900000000));
    ASSERT_TRUE(run.Quit());
}

}  // namespace

// "Restore purchases" in the settings runs a restore through the store layer:
// with nothing open it says so; a pack paid for whose grant did not arrive is
// claimed again, the message counts it, and its goods arrive once.
namespace {

TEST_F(ShippedStoreTest, RestorePurchasesInTheSettingsClaimsWhatWasPaidAndTellsWhatItFound) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    run.Step(1);
    platform::UiTestDriver driver(run.engine(), apptest::kFrame);
    // Steps a little after each tap so that the screen can react before the next one.
    auto tap = [&](const std::string& path) {
        EXPECT_TRUE(driver.Tap(path)) << path << ": " << driver.lastError();
        run.Step(0.1);
    };
    // Waits for the popup, reads its text and then closes it, in that order, so that the settings
    // can be tapped again. EXPECT is used because gtest's ASSERT macros cannot stand in a lambda
    // that returns a value.
    auto message = [&] {
        EXPECT_TRUE(run.StepUntil([&] { return driver.IsVisible("LabelPopup"); }, 5));
        const std::string text = driver.Text("LabelPopup/Description");
        tap("LabelPopup/AcceptButton");
        return text;
    };
    tap("MainMenu/BottomBar/Settings");
    tap("SettingsPopup/Panel/RestoreButton");
    EXPECT_EQ(message(), "There is nothing to restore: every purchase has reached your account.");

    const int gems = run.Gems();
    SetFault({{"kind", "drop"}, {"path", "Buy/InApp"}, {"times", "3"}});
    auto answer = Buy(run, "GEMS_PACK_2", 60);
    ASSERT_NE(answer, nullptr);
    // The failed grant must leave one open purchase and an unchanged balance; otherwise the count
    // in the message and the gain below would prove nothing.
    ASSERT_EQ(Pending(), 1u);
    ASSERT_EQ(run.Gems(), gems);
    tap("SettingsPopup/Panel/RestoreButton");
    // The result is not checked on purpose: the tap may or may not land. What matters is that it
    // starts no second claim, which the message and the request count at the end confirm.
    driver.Tap("SettingsPopup/Panel/RestoreButton");  // once at a time
    EXPECT_EQ(message(),
              "Purchases found to restore: 1. They reach your account once the store and the server confirm them.");
    // The message comes before the goods, so the claim is awaited separately.
    ASSERT_TRUE(run.StepUntil([&] { return Pending() == 0; }, 10));
    run.Step(1);
    EXPECT_EQ(run.Gems(), gems + 550);
    EXPECT_TRUE(run.store().pending().empty()) << "finished in the store once granted";
    // 3 dropped sends and 1 claim make 4; a claim started by the second tap would show up as a
    // fifth.
    EXPECT_EQ(Requests().value("Buy/InApp", 0), 3 + 1);
}

}  // namespace
