// The creation steps of the calls that fill parameters of their own.
#include "server/calls/AccountCalls.h"
#include "server/calls/SocialCalls.h"
#include "server/calls/StoreCalls.h"
#include "platform/text/CultureInfo.h"

namespace server {

namespace {
// Empty when no player is registered under that name, so callers need no null check.
std::string LocalUserId(kernel::DiContainer& c) {
    auto player = c.TryResolve<UserModel>("localplayer");
    return player ? player->id_user : std::string();
}
}  // namespace

// The invariant culture gives a decimal point whatever the device's language: 2.5 stays "2.5".
std::string QuantityText(float priceValue) {
    return platform::NumberFormat::DefaultText(priceValue, platform::CultureInfo::InvariantCulture().numberFormat);
}

void CallRefreshCombatLog::OnCreated(kernel::DiContainer& c) {
    Set("id_user", LocalUserId(c));
    // Falls back to 0 without a time controller.
    Set("time", _serverTimeController ? _serverTimeController->GetServerTimestamp() : 0);
}

void CallUserUpdateToken::OnCreated(kernel::DiContainer& c) {
    Set("id_user", LocalUserId(c));
    Set("session", Session());
    Set("platform", kPlatform);
}

}  // namespace server
