/*
 * Opens timed chests through server calls and prices the skipping of their wait. An operation
 * looks the chest up, checks its state, time and, for instant opening, the player's balance, and
 * reports a refusal through onError without contacting the server. Otherwise Send makes the call;
 * when an opening succeeds, the chest is removed locally and its prizes are handed on. Inject has
 * to run first, since pricing uses the engine it sets and Send needs the call factory.
 */
#include "modules/chests/ChestSystem.h"

#include <chrono>
#include <stdexcept>

#include "modules/buildings/BuildingsController.h"
#include "server/ServerTimeController.h"
#include "server/calls/CallFactory.h"
#include "server/calls/ChestCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace modules {

using server::ErrorCodes;

namespace {

constexpr const char* kTime = "time";

int64_t Seconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

void ChestSystem::Inject(kernel::DiContainer& container) {
    dynamicModel = container.TryResolve<corebase::IGameDynamicModel>("localplayer");
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
    serverTime = container.TryResolve<server::ServerTimeController>();
    engine = container.TryResolve<corebase::BuildingsController>();
    callFactory = container.TryResolve<server::CallFactory>();
    chestWarehouse = container.TryResolve<corebase::IWarehouse<corebase::ChestModel>>();
    account.Inject(container);
    // Wallet dereferences the engine without a check, so an empty one is made when the container
    // has none.
    if (!engine) engine = std::make_shared<corebase::BuildingsController>();
}

// Without a server clock the time is 0, so a chest being opened appears to have its whole finish
// timestamp left to wait.
int64_t ChestSystem::Now() const {
    return serverTime ? serverTime->GetServerTimestamp() : 0;
}

ChestSystem::Found ChestSystem::FindChest(const std::string& chestId) const {
    Found found;
    // Free chests are looked up first, so an id known in both places is treated as free. The flag
    // later decides which list the chest is removed from.
    if (dynamicModel && (found.record = dynamicModel->GetFreeChest(chestId))) {
        found.free = true;
    } else if (auto model = chestWarehouse ? chestWarehouse->Find(chestId) : nullptr) {
        found.record = model->data;
        found.definition = model->template_;
    }
    // The free branch sets no definition, and a warehouse model may lack one; the static data
    // fills the gap by template id.
    if (found.record && !found.definition && staticModel) found.definition = staticModel->GetChest(found.record->templateId);
    return found;
}

// ---- prices ----------------------------------------------------------------------

corebase::ResourcesWarehouse& ChestSystem::Wallet() {
    // The wallet prices time by its definition, which the buildings screens
    // load; the chests load it themselves when nothing has.
    if (!engine->resources->GetDefinition(kTime) && staticModel)
        engine->resources->InitWithArray(staticModel->GetResourcesArray());
    return *engine->resources;
}

// The price table takes an int, so longer waits are priced as the largest int. A wait that is
// already over costs nothing.
int ChestSystem::PriceOf(int64_t seconds) {
    if (seconds <= 0) return 0;
    return Wallet().CalculateConversionToPremium(kTime, static_cast<int>(std::min<int64_t>(seconds, INT32_MAX)));
}

// Turns negative once the finish time has passed; PriceOf then treats it as free.
int64_t ChestSystem::GetOpenTimeLeft(const corebase::ChestDynamicModel& record) const {
    return Seconds(record.finishOpenTime) - Now();
}

// A chest that is not being opened yet still has its full opening time ahead, so opening it
// instantly is priced on all of it.
int64_t ChestSystem::GetOpenTimeLeft(const corebase::ChestModel& chest) const {
    if (chest.data && chest.data->isOpening) return GetOpenTimeLeft(*chest.data);
    return chest.template_ ? chest.template_->time_to_open : 0;
}

// Follows the same rule for a lookup result. The record must be present, so callers check it
// before they get here.
int64_t ChestSystem::TimeLeft(const Found& chest) const {
    if (chest.record->isOpening) return GetOpenTimeLeft(*chest.record);
    return chest.definition ? chest.definition->time_to_open : 0;
}

// Returns the seconds left and their price: finishing at 1000 with the clock at 910 gives 90 and
// the price of 90 seconds. After the finish the seconds are negative and the price is 0.
std::pair<int64_t, int> ChestSystem::GetOpenInstantlyPriceQuantity(const corebase::ChestDynamicModel& record) {
    int64_t left = GetOpenTimeLeft(record);
    return {left, PriceOf(left)};
}

std::pair<int64_t, int> ChestSystem::GetOpenInstantlyPriceQuantity(const corebase::ChestModel& chest) {
    int64_t left = GetOpenTimeLeft(chest);
    return {left, PriceOf(left)};
}

// Goes through Wallet so that the definitions are loaded before the premium one is searched for.
std::string ChestSystem::GetOpenInstantlyPriceResource() {
    return Wallet().GetPremiumId();
}

// The balance comes from the account, while the engine's wallet supplies only the price and the
// currency's id.
bool ChestSystem::Affords(const Found& chest) {
    return account.Get(GetOpenInstantlyPriceResource()) >= PriceOf(TimeLeft(chest));
}

// ---- calls -----------------------------------------------------------------------

void ChestSystem::Remove(const std::string& chestId, const std::string& chestKey, bool free) {
    // The dynamic model removes by key but the warehouse by id, which is why both are passed
    // along.
    if (dynamicModel) {
        if (free)
            dynamicModel->RemoveFreeChest(chestKey);
        else
            dynamicModel->RemovePlayerChest(chestKey);
    }
    if (chestWarehouse && chestWarehouse->Find(chestId)) chestWarehouse->Unregister(chestId);
}

// Creates the call, fills in the chest id and the current server time, and sends it. A call that
// cannot be created and one that fails both report ResultCallError; a missing call factory throws
// instead, as it is a setup mistake.
template <typename Call>
void ChestSystem::Send(const std::string& chestId, std::function<void(server::CallBase&)> onOk,
                       OnChestError onError) {
    if (!callFactory) throw std::logic_error("ChestSystem: inject it (DIChestInstaller binds it) with a call factory");
    std::shared_ptr<Call> call = callFactory->Create<Call>();
    if (!call) {
        if (onError) onError(ErrorCodes::ResultCallError);
        return;
    }
    call->Set("id", chestId);
    call->Set("time", Now());
    call->Call(std::move(onOk), [onError](server::CallBase&) {
        if (onError) onError(ErrorCodes::ResultCallError);
    });
}

// Removes the chest before telling the caller, so onSuccess already sees the lists without it. The
// cast is valid because Send creates exactly this Call type.
template <typename Call>
void ChestSystem::Open(const std::string& chestId, const std::string& chestKey, bool free, OnChestSuccess onSuccess,
                       OnChestError onError) {
    Send<Call>(
        chestId,
        [this, chestId, chestKey, free, onSuccess](server::CallBase& c) {
            Remove(chestId, chestKey, free);
            if (onSuccess) onSuccess(static_cast<Call&>(c).prizes);
        },
        std::move(onError));
}

// ---- the operations --------------------------------------------------------------

int ChestSystem::FinishRefusal(const Found& chest) const {
    if (!chest.record) return ErrorCodes::ChestsInvalidInstanceId;
    if (!chest.record->isOpening) return ErrorCodes::ChestsInvalidState;
    // The finish second itself counts as done: with a finish at 1000, 999 is refused and 1000 is
    // accepted.
    return Now() < Seconds(chest.record->finishOpenTime) ? ErrorCodes::ChestsInvalidTime : 0;
}

void ChestSystem::StartOpen(const std::string& chestId, OnChestStartOpenSuccess onSuccess, OnChestError onError) {
    Found chest = FindChest(chestId);
    int refusal = !chest.record ? ErrorCodes::ChestsInvalidInstanceId
                  : chest.record->isOpening ? ErrorCodes::ChestsInvalidState
                                            : 0;
    if (refusal) {
        if (onError) onError(refusal);
        return;
    }
    // Success only notifies the caller; the local record is not marked as opening here.
    Send<server::CallStartOpen>(
        chestId,
        [onSuccess](server::CallBase&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void ChestSystem::OpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                                OnChestError onError) {
    Found chest = FindChest(chestId);
    // The order of the checks matters: Affords reads the record, so its absence must be ruled out
    // first. A chest already being opened is refused here and belongs to FinishOpenInstantly.
    int refusal = !chest.record ? ErrorCodes::ChestsInvalidInstanceId
                  : chest.record->isOpening ? ErrorCodes::ChestsInvalidState
                  : !Affords(chest)         ? ErrorCodes::ChestsNotEnoughResources
                                            : 0;
    if (refusal) {
        if (onError) onError(refusal);
        return;
    }
    Open<server::CallOpenInstantly>(chestId, chestKey, chest.free, std::move(onSuccess), std::move(onError));
}

void ChestSystem::FinishOpen(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                             OnChestError onError) {
    Found chest = FindChest(chestId);
    if (int refusal = FinishRefusal(chest)) {
        if (onError) onError(refusal);
        return;
    }
    Open<server::CallFinishOpen>(chestId, chestKey, chest.free, std::move(onSuccess), std::move(onError));
}

void ChestSystem::FinishOpenFree(const std::string& chestId, OnChestSuccess onSuccess, OnChestError onError) {
    Found chest = FindChest(chestId);
    if (int refusal = FinishRefusal(chest)) {
        if (onError) onError(refusal);
        return;
    }
    // The id doubles as the removal key, and the chest is removed from the free list wherever the
    // lookup found it.
    Open<server::CallFinishOpenFree>(chestId, chestId, true, std::move(onSuccess), std::move(onError));
}

void ChestSystem::FinishOpenInstantly(const std::string& chestId, const std::string& chestKey,
                                      OnChestSuccess onSuccess, OnChestError onError) {
    Found chest = FindChest(chestId);
    // Read once, so that both bounds are compared with the same moment.
    const int64_t now = Now();
    // Accepts only the time from start up to, but not including, the finish: with 400 and 1000,
    // 400 to 999 pass. From 1000 on there is no wait left to pay for, and FinishOpen applies.
    int refusal = !chest.record              ? ErrorCodes::ChestsInvalidInstanceId
                  : !chest.record->isOpening ? ErrorCodes::ChestsInvalidState
                  : now < Seconds(chest.record->startOpenTime) || now >= Seconds(chest.record->finishOpenTime)
                      ? ErrorCodes::ChestsInvalidTime
                  : !Affords(chest) ? ErrorCodes::ChestsNotEnoughResources
                                    : 0;
    if (refusal) {
        if (onError) onError(refusal);
        return;
    }
    Open<server::CallFinishOpenInstantly>(chestId, chestKey, chest.free, std::move(onSuccess), std::move(onError));
}

}  // namespace modules
