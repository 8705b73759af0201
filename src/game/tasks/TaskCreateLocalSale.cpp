/*
 * Builds at most one sale record per start and hands it to the player's state and the sales
 * warehouse. DoStart picks the event path or the rotation path; both end in AddSale, or add
 * nothing when the data they need is missing or the sale is already held, and the task completes
 * either way. The rotation path carries its position from one start to the next in two
 * preferences, which SetNewSale writes and AddNormalSales reads back after each step.
 */
#include "game/tasks/TaskCreateLocalSale.h"

#include "data/IGameDynamicModel.h"
#include "game/DIGameProjectInstaller.h"
#include "game/IGameAccount.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameStaticModel.h"
#include "kernel/ITimeProvider.h"
#include "platform/core/Log.h"

namespace quorvanta {

namespace {

// Rounds down to the start of the UTC day: 100000 gives 86400. In C++ the remainder keeps the
// sign, so a negative one is lifted by a day: -1 leaves -1, lifted to 86399, and gives -86400.
int DayStart(int time) {
    constexpr int day = TaskCreateLocalSale::kRotationSeconds;
    const int rest = time % day;
    return time - (rest < 0 ? rest + day : rest);
}

}  // namespace

void TaskCreateLocalSale::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameStaticModel = container.TryResolve<GameStaticModel>();
    dynamicModel = container.TryResolve<corebase::IGameDynamicModel>(DIGameProjectInstaller::kLocalPlayer);
    serverTime = container.TryResolve<kernel::ITimeProvider>();
    salesWarehouse = container.TryResolve<corebase::IWarehouse<corebase::ISale>>();
    saleFactory = container.TryResolve<corebase::IFactory<corebase::ISale>>();
    idleEventSystem = container.TryResolve<IdleEventSystem>();
    preferences = container.TryResolve<IGamePreferences>();
}

void TaskCreateLocalSale::DoStart() {
    if (idleEventSystem && idleEventSystem->IsIdleEventModeActive())
        AddEventSale();
    else
        AddNormalSales();
    Complete();
}

int TaskCreateLocalSale::Now() const { return serverTime ? serverTime->Time() : 0; }

int TaskCreateLocalSale::lastSaleIndex() const {
    return preferences ? preferences->GetInt(KEY_LAST_SALE_INDEX, -1) : -1;
}

int TaskCreateLocalSale::lastSaleStartDate() const {
    return preferences ? preferences->GetInt(KEY_LAST_SALE_START_DATE, -1) : -1;
}

// The sale is tied to the same record object that is passed to the state. The state gets it even
// when no warehouse or factory is bound; then no sale object is made.
void TaskCreateLocalSale::AddSale(std::shared_ptr<corebase::SaleDynamicModel> record) {
    if (dynamicModel) dynamicModel->SetSale(record->id, record);
    if (!salesWarehouse || !saleFactory) return;
    auto sale = saleFactory->Create();
    sale->AssociateWith(record);
    salesWarehouse->RegisterAndResolve(record->id, std::move(sale));
}

void TaskCreateLocalSale::AddEventSale() {
    if (!gameStaticModel || !idleEventSystem) return;
    auto sale = gameStaticModel->GetSale(EVENT_SALE_ID);
    auto event = idleEventSystem->GetCurrentIdleEventActive();
    if (!sale || !event) return;
    if (dynamicModel && dynamicModel->GetSale(sale->id)) {
        platform::Log::Info("#Sales# the player already has the sale " + sale->id + "; it is not added again");
        return;
    }
    auto record = std::make_shared<corebase::SaleDynamicModel>();
    record->id = sale->id;
    record->in_app = sale->in_app;
    record->start_time = static_cast<int>(UnixSeconds(event->start_date));
    record->end_time = static_cast<int>(UnixSeconds(event->end_date));
    record->sale_description = sale->sale_description;
    record->only_event = sale->only_event;
    AddSale(std::move(record));
}

void TaskCreateLocalSale::SetNewSale(const SaleTierStaticModel& tier, int date) {
    if (!preferences || tier.sales.empty()) return;
    const int count = static_cast<int>(tier.sales.size());
    const int index = lastSaleIndex();
    // Steps on and wraps: with 3 sales, 2 goes to 0, and so does -1, which means none yet. The
    // second modulo lifts negative remainders: -5 gives -4 % 3 = -1, then 2.
    preferences->SetInt(KEY_LAST_SALE_INDEX, ((index + 1) % count + count) % count);
    preferences->SetInt(KEY_LAST_SALE_START_DATE, DayStart(date));
}

void TaskCreateLocalSale::AddNormalSales() {
    if (!gameStaticModel) return;
    auto tier = gameStaticModel->GetSaleTier(LOCAL_SALE_TIER_ID);
    if (!tier || tier->sales.empty()) return;
    const int count = static_cast<int>(tier->sales.size());
    const int now = Now();
    // Reads the stored index afresh on each call, so it sees the steps SetNewSale makes. An index
    // outside the list, such as 5 after the tier shrank to 3 sales, counts as taken and is stepped
    // past.
    auto taken = [&] {
        const int index = lastSaleIndex();
        return index < 0 || index >= count || (dynamicModel && dynamicModel->GetSale(tier->sales[index]));
    };

    int advances = 0;
    const int start = lastSaleStartDate();
    // A step is due when no position is stored or the stored day is over: a start of 86400 holds
    // up to 172799 and moves on at 172800.
    if (lastSaleIndex() < 0 || start < 0 || now >= DayStart(start) + kRotationSeconds) {
        SetNewSale(*tier, now);
        ++advances;
    }
    // The day's own step counts towards the limit. With 3 sales, index 0 stored and sales 1 and 2
    // held, the steps reach 1, 2 and then 0 again, the third and last. The limit also ends the
    // loop when there are no preferences to store a step in.
    while (taken() && advances < count) {
        SetNewSale(*tier, now);
        ++advances;
    }
    if (taken()) {
        platform::Log::Warning("#Sales# the player holds every sale of " + tier->id + "; no local sale today");
        return;
    }

    const std::string& id = tier->sales[lastSaleIndex()];
    auto sale = gameStaticModel->GetSale(id);
    auto record = std::make_shared<corebase::SaleDynamicModel>();
    record->id = sale ? sale->id : "-";
    if (sale) {
        record->in_app = sale->in_app;
        record->sale_description = sale->sale_description;
        record->only_event = sale->only_event;
    }
    // SetNewSale stored a day start, so the offer runs from midnight to midnight UTC, not for 24
    // hours from now.
    record->start_time = lastSaleStartDate();
    record->end_time = record->start_time + kRotationSeconds;
    AddSale(std::move(record));
}

}  // namespace quorvanta
