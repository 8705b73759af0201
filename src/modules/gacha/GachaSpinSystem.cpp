/*
 * Sends a spin to the server once a chain of local checks has passed. Inject comes first, since it
 * collects the static data, clock, account and container that LaunchSpin reads. The first failed
 * check ends the request with its code; otherwise the two actions travel as copies inside the
 * call's handlers.
 */
#include "modules/gacha/GachaSpinSystem.h"

#include <chrono>
#include <stdexcept>

#include "server/ServerTimeController.h"
#include "server/calls/ChestCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace modules {

using server::ErrorCodes;

void GachaSpinSystem::Inject(kernel::DiContainer& container) {
    // Held as a bare pointer, so the container must outlive this object.
    container_ = &container;
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
    serverTime = container.TryResolve<server::ServerTimeController>();
    account.Inject(container);
}

void GachaSpinSystem::LaunchSpin(const std::string& spinId, OnSuccess onSuccess, OnError onError) {
    auto refuse = [&](int code) {
        if (onError) onError(code);
    };
    auto spin = staticModel ? staticModel->GetGachaSpin(spinId) : nullptr;
    if (!spin) return refuse(ErrorCodes::SpinNotFound);
    if (!spin->active) return refuse(ErrorCodes::SpinNotActive);
    // Without a clock the time is 0, so a spin starting after 1970 is refused by its dates.
    const int64_t now = serverTime ? serverTime->GetServerTimestamp() : 0;
    auto seconds = [](std::chrono::system_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    };
    // The start second is included and the end second is not.
    if (now < seconds(spin->start_date) || now >= seconds(spin->end_date)) return refuse(ErrorCodes::SpinInvalidDate);
    if (account.Get(spin->resource) < spin->amount) return refuse(ErrorCodes::SpinNotEnoughResources);
    if (!container_) throw std::logic_error("GachaSpinSystem: inject it (DIGachaInstaller binds it) before LaunchSpin");
    // A bound call takes precedence; Instantiate is the fallback when none is bound.
    auto call = container_->TryResolve<server::CallSpinLaunch>();
    if (!call) call = container_->Instantiate<server::CallSpinLaunch>();
    call->Set("spin", spinId);
    call->Call(
        [onSuccess](server::CallBase& c) {
            if (onSuccess) onSuccess(static_cast<server::CallSpinLaunch&>(c).prizes);
        },
        [onError](server::CallBase&) {
            if (onError) onError(ErrorCodes::ResultCallError);
        });
}

}  // namespace modules
