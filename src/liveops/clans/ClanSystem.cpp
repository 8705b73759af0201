/*
 * Runs the player's clan operations: it checks the local rules, sends a server call, and on the
 * reply brings the clan registry and cache up to date before it reports to analytics and the
 * caller. Replies carry at most ids here; the clans themselves come from the player state through
 * RefreshWarehouses, which therefore runs first in each success callback. Refusals and failed
 * calls share one path that logs an error event and answers with a code. Initialize must run
 * before clans can be cached; without it GetClan asks the server each time.
 */
#include "liveops/clans/ClanSystem.h"

#include "data/Character.h"
#include "kernel/ITimeProvider.h"
#include "kernel/di/DiContainer.h"
#include "server/account/UserModel.h"
#include "server/calls/CallFactory.h"
#include "server/calls/SocialCalls.h"

namespace corebase {

using Severity = kernel::ErrorEvent::ESeverity;

namespace {

// Both ends are included. The ranges below rely on the numeric order of EClanOperationError, so
// renumbering it changes severities.
bool Between(EClanOperationError code, int low, int high) {
    const int value = static_cast<int>(code);
    return value >= low && value <= high;
}

// Codes 1701 to 1706, InvalidName to ExitDelayNotExpired, are outcomes of the rules rather than
// breakdowns, so they are logged at Debug. NotInClan (1707) lies outside the range and is logged
// as Error.
Severity CreationSeverity(EClanOperationError code) {
    return Between(code, 1701, 1706) || code == EClanOperationError::NotEnoughPermissions ? Severity::Debug
                                                                                          : Severity::Error;
}

// Covers the same codes as CreationSeverity but raises them to Warning.
Severity JoinSeverity(EClanOperationError code) {
    return Between(code, 1701, 1706) || code == EClanOperationError::NotEnoughPermissions ? Severity::Warning
                                                                                          : Severity::Error;
}

Severity KickSeverity(EClanOperationError code) {
    return code == EClanOperationError::NotEnoughPermissions ? Severity::Warning : Severity::Error;
}

// Takes an unused code so that it fits the severity slot of a Report next to the functions that do
// choose by code.
Severity AlwaysError(EClanOperationError) { return Severity::Error; }

// The three overloads let the templates below answer a failure without knowing the callback's
// shape: a null clan, an empty list or the bare code. An empty callback is skipped.
void Answer(const IClanSystem::ClanAction& action, EClanOperationError code) {
    if (action) action(nullptr, code);
}
void Answer(const IClanSystem::ClansAction& action, EClanOperationError code) {
    if (action) action({}, code);
}
void Answer(const IClanSystem::CodeAction& action, EClanOperationError code) {
    if (action) action(code);
}

}  // namespace

// The values fill Collaborators by position, so their order must follow its fields. Methods test a
// collaborator for null before using it, so a missing one narrows what the system can do instead
// of stopping it.
ClanSystem::ClanSystem(kernel::DiContainer& container)
    : ClanSystem(Collaborators{
          container.TryResolve<server::UserModel>("localplayer"),
          container.TryResolve<IGameStaticModel>(),
          container.TryResolve<IGameDynamicModel>("localplayer"),
          container.TryResolve<IWarehouse<IClan>>(),
          container.TryResolve<IWarehouse<Character>>(),
          container.TryResolve<ClanFactory>(),
          container.TryResolve<server::CallFactory>(),
          container.TryResolve<kernel::ITimeProvider>(),
          container.TryResolve<GameSettings>(),
          container.TryResolve<kernel::IMessageBusGlobalSubscriber>(),
          container.TryResolve<kernel::IAnalyticsProvider>(),
      }) {}

// A second call keeps the existing cache and its contents. The cache holds a reference to the time
// provider, so none is made without one. The lifetime falls back to 60 when there are no settings.
void ClanSystem::Initialize() {
    if (cache_ || !c_.serverTime) return;
    const int duration = c_.gameSettings ? c_.gameSettings->CLANS_CACHE_EXPIRATION_TIME : 60;
    cache_ = std::make_unique<Cache>(*c_.serverTime, duration);
}

// ---- rules -------------------------------------------------------------------

std::string ClanSystem::AccountUserId() const { return c_.account ? c_.account->id_user : std::string(); }
std::string ClanSystem::AccountClanId() const { return c_.account ? c_.account->clanId : std::string(); }
int64_t ClanSystem::Now() const { return c_.serverTime ? c_.serverTime->Time() : 0; }

std::shared_ptr<IClan> ClanSystem::Registered(const std::string& id) const {
    return c_.clans ? c_.clans->Find(std::string_view(id)) : nullptr;
}

// Creation is free when there is no configuration or it names no resource. Otherwise the amount
// held must reach the price: with a price of 100, holding 100 passes and 99 does not. Without an
// account a priced creation is refused.
bool ClanSystem::HasEnoughResources() const {
    auto config = c_.staticModel ? c_.staticModel->GetConfiguration() : nullptr;
    if (!config || config->clan_creation_resource.empty()) return true;
    // An account that holds none of the resource holds 0 of it.
    return c_.account && c_.account->ResourceAmount(config->clan_creation_resource) >=
                             config->clan_creation_resource_amount;
}

// Without a configuration the needed level is 0, which a player with no character also meets. The
// character is looked up under a key made of a fixed prefix and the user id, so user "42" is
// sought as "MAIN_PLAYER-42".
bool ClanSystem::HasEnoughLevel() const {
    auto config = c_.staticModel ? c_.staticModel->GetConfiguration() : nullptr;
    const int needed = config ? config->clan_creation_min_level : 0;
    // Without a main character in the registry the player stands at level 0.
    auto character = c_.characters ? c_.characters->Find(std::string_view("MAIN_PLAYER-" + AccountUserId())) : nullptr;
    return (character ? character->Level() : 0) >= needed;
}

// An account outside any clan may carry an empty id or the word "none". Otherwise the registered
// clan must also list the user, so an id on the account is not enough while that clan is missing
// from the registry.
bool ClanSystem::IsMember() const {
    const std::string clanId = AccountClanId();
    if (clanId.empty() || clanId == "none") return false;
    return IsMember(AccountUserId(), clanId);
}

bool ClanSystem::IsMember(const std::string& memberId, const std::string& clanId) const {
    auto clan = Registered(clanId);
    if (!clan) return false;
    for (const auto& member : clan->Members())
        if (member && member->Id() == memberId) return true;
    return false;
}

// Goes through the clan's Leader(), so the leader must be found among the listed members.
bool ClanSystem::IsLeader() const {
    if (!IsMember()) return false;
    auto clan = Registered(AccountClanId());
    auto leader = clan ? clan->Leader() : nullptr;
    return leader && leader->Id() == AccountUserId();
}

// The IsMember test comes first because it proves the clan is registered; only then may the result
// of Registered be dereferenced.
bool ClanSystem::IsLeader(const std::string& memberId, const std::string& clanId) const {
    return IsMember(memberId, clanId) && Registered(clanId)->LeaderId() == memberId;
}

bool ClanSystem::CanKickPlayers() const { return IsMember() && IsLeader(); }
// Join makes the same two checks itself, but there each gets its own refusal code.
bool ClanSystem::CanJoin() const { return !IsMember() && CalculateRemainigTimeToJoin() <= 0; }
bool ClanSystem::CanCreate() const { return !IsMember() && HasEnoughResources() && HasEnoughLevel(); }

// Seconds until both waiting periods are over, or 0 when neither is running. Having left at
// 1000000 with a 24 hour wait, at 1050000 the player has 1000000 + 86400 - 1050000 = 36400 seconds
// left; if the expulsion wait has already ended its value is negative and max picks 36400. The
// hours are widened to 64 bits before the multiplication.
int64_t ClanSystem::CalculateRemainigTimeToJoin() const {
    auto config = c_.staticModel ? c_.staticModel->GetConfiguration() : nullptr;
    if (!c_.account) return 0;
    const int64_t now = Now();
    const int64_t leave = c_.account->clanLeaveDate + int64_t(config ? config->clan_join_min_hours : 0) * 3600 - now;
    const int64_t expel = c_.account->clanExpelDate + int64_t(config ? config->clan_expel_min_hours : 0) * 3600 - now;
    return leave > 0 || expel > 0 ? std::max(leave, expel) : 0;
}

// ---- registry, cache, analytics ----------------------------------------------

void ClanSystem::RefreshWarehouses() {
    // The cast gives null both when there is no dynamic model and when the model holds no clans,
    // so one test covers both.
    auto* container = dynamic_cast<IClansContainer*>(c_.dynamicModel.get());
    if (!container || !c_.clans || !c_.clanFactory) return;
    for (const auto& id : container->Clans()) {
        // A registered clan keeps its object, so pointers held by the cache and by callers stay
        // the ones in the registry. Its record is not bound again here.
        if (Registered(id)) continue;
        auto record = container->GetClan(id);
        if (!record) continue;
        auto clan = c_.clanFactory->Create();
        // The record is bound before registration so that the clan already has its data when
        // others find it.
        clan->AssociateWith(record);
        c_.clans->Register(id, clan);
    }
    c_.clans->ResolvePending();
}

// Accepts a null clan, so success callbacks can pass the result of Registered directly. The clan
// is added only when absent, then its time and its completeness are marked. Complete means full
// details were fetched; partial marks search results.
void ClanSystem::RefreshCache(const std::shared_ptr<IClan>& clan, bool complete) {
    if (!cache_ || !clan) return;
    if (!cache_->Contains(clan)) cache_->Add(clan);
    cache_->SetAsUpdated(clan);
    if (complete) cache_->SetAsComplete(clan);
    else cache_->SetAsPartial(clan);
}

// A partial entry does not count, so a clan seen only in a search is still fetched by GetClan.
bool ClanSystem::IsCached(const std::shared_ptr<IClan>& clan) const {
    return cache_ && cache_->Contains(clan) && !cache_->IsExpired(clan) && cache_->IsComplete(clan);
}

// An empty parameter map is sent as no parameters at all. The event is a local object, passed by
// pointer and gone when the method returns.
void ClanSystem::Design(const std::string& name, std::map<std::string, std::string> parameters) const {
    if (!c_.analytics) return;
    kernel::DesignEvent event(name, parameters.empty() ? std::nullopt : std::make_optional(std::move(parameters)),
                              std::vector<std::string>{"Clan", "Operations"});
    c_.analytics->SendEvent(&event);
}

void ClanSystem::Error(const std::string& name, const std::string& prefix, EClanOperationError code,
                       Severity severity) const {
    if (!c_.analytics) return;
    kernel::ErrorEvent event(name, severity, prefix + ClanOperationErrorName(code));
    c_.analytics->SendEvent(&event);
}

// The number is not checked against the enum. One without an enumerator is still passed to the
// caller unchanged.
EClanOperationError ClanSystem::CodeOf(const server::CallBase& call) {
    return static_cast<EClanOperationError>(call.errorCode);
}

// Ends an operation before any call is sent. The callback runs here, before the operation returns
// false, so callers must expect it during their own call.
template <typename Action>
bool ClanSystem::Refuse(const Report& report, EClanOperationError code, const Action& action) const {
    // None reaches this point when the rules allowed the operation but no call could be made;
    // passing it on would tell the caller of success.
    if (code == EClanOperationError::None) code = EClanOperationError::ServerUnknownError;  // no call could be made
    Error(report.name, report.prefix, code, report.severity(code));
    Answer(action, code);
    return false;
}

// Report and action are captured by value because the reply may come after the operation that made
// them has returned.
template <typename Action>
std::function<void(server::CallBase&)> ClanSystem::Failure(const Report& report, Action action) const {
    return [this, report, action](server::CallBase& done) {
        Error(report.name, report.prefix, CodeOf(done), report.severity(CodeOf(done)));
        Answer(action, CodeOf(done));
    };
}

// Null without a call factory; the operations treat a null call as a refusal.
template <typename Call>
std::shared_ptr<Call> ClanSystem::Make() const {
    return c_.callFactory ? c_.callFactory->Create<Call>() : nullptr;
}

// ---- operations --------------------------------------------------------------

namespace {
// A reply of another type gives an empty list, so the search then succeeds with no clans found.
template <typename Call>
std::vector<std::string> ListedIds(server::CallBase& done) {
    auto* call = dynamic_cast<Call*>(&done);
    return call ? call->clanIds : std::vector<std::string>();
}
}  // namespace

// Checks the rules in order and keeps the first refusal: membership, then resources, then level. A
// player short of both resources and level is told NotEnoughResources. Returning true means the
// call was sent, not that the clan exists; the outcome comes through the action.
bool ClanSystem::Create(const std::string& name, const std::string& description, const Visuals& visuals,
                        ClanAction action) {
    const Report report{"CLAN_CREATION_FAILED", "Failed to create clan with error ", CreationSeverity};
    EClanOperationError refusal = EClanOperationError::None;
    if (IsMember()) refusal = EClanOperationError::AlreadyInClan;
    else if (!HasEnoughResources()) refusal = EClanOperationError::NotEnoughResources;
    else if (!HasEnoughLevel()) refusal = EClanOperationError::NotEnoughLevel;
    auto call = refusal == EClanOperationError::None ? Make<server::CallCreateClan>() : nullptr;
    if (!call) return Refuse(report, refusal, action);
    // The id is made here, not by the server, so the callback can find the new clan by it. User
    // "42" at time 1000 gives "CLAN_42_1000".
    const std::string clanId = "CLAN_" + AccountUserId() + "_" + std::to_string(Now());
    call->Set("clanId", clanId).Set("name", name).Set("description", description).Set("visuals", visuals);
    call->Call(
        [this, clanId, name, action](server::CallBase&) {
            RefreshWarehouses();
            auto clan = Registered(clanId);
            RefreshCache(clan, true);
            Design("CLAN_CREATION", {{"name", name}});
            auto config = c_.staticModel ? c_.staticModel->GetConfiguration() : nullptr;
            // The spending is reported only for a positive price, read from the configuration when
            // the reply arrives.
            if (config && config->clan_creation_resource_amount > 0 && c_.analytics) {
                kernel::ResourceEvent spent(kernel::ResourceEvent::EType::Substraction, "Clan Operations",
                                            "Creation", config->clan_creation_resource_amount,
                                            config->clan_creation_resource);
                c_.analytics->SendEvent(&spent);
            }
            if (action) action(clan, EClanOperationError::None);
        },
        Failure(report, action));
    return true;
}

// Shared by both searches, which differ in call type, report and analytics name. Call also tells
// ListedIds which reply type to read the ids from.
template <typename Call>
bool ClanSystem::Search(std::shared_ptr<Call> call, const Report& report, const std::string& designName,
                        std::map<std::string, std::string> parameters, ClansAction action) {
    if (!call) return Refuse(report, EClanOperationError::None, action);
    call->Call(
        [this, designName, parameters, action](server::CallBase& done) {
            RefreshWarehouses();
            std::vector<std::shared_ptr<IClan>> found;
            // Keeps the order of the reply and drops ids that the refresh did not bring into the
            // registry, so the result can be shorter than the list received.
            for (const auto& id : ListedIds<Call>(done))
                if (auto clan = Registered(id)) {
                    RefreshCache(clan, false);
                    found.push_back(clan);
                }
            Design(designName, parameters);
            if (action) action(found, EClanOperationError::None);
        },
        Failure(report, action));
    return true;
}

// The name is set only on an existing call; Search takes the null one and refuses.
bool ClanSystem::Find(const std::string& fuzzyName, ClansAction action) {
    auto call = Make<server::CallFindClan>();
    if (call) call->Set("fuzzyName", fuzzyName);
    return Search(call, {"CLAN_FIND_FAILED", "Failed to find clan with error ", AlwaysError}, "CLAN_FIND",
                  {{"name", fuzzyName}}, std::move(action));
}

bool ClanSystem::FindSuggestions(ClansAction action) {
    return Search(Make<server::CallFindClanSuggestions>(),
                  {"CLAN_FIND_SUGGESTIONS_FAILED", "Failed to find clan suggestions with error ", AlwaysError},
                  "CLAN_FIND_SUGGESTIONS", {}, std::move(action));
}

// Builds the success callback for GetClan and Join. A successful reply can still end in
// NoClanFound when the clan is absent after the refresh; then no join event is sent. Otherwise
// subscribers are notified before the action runs, and only for a join.
std::function<void(server::CallBase&)> ClanSystem::ClanReply(const std::string& clanId, const Report& report,
                                               const std::string& designName, bool joined, ClanAction action) {
    return [this, clanId, report, designName, joined, action](server::CallBase&) {
        RefreshWarehouses();
        auto clan = Registered(clanId);
        if (!clan) {
            Error(report.name, report.prefix, EClanOperationError::NoClanFound,
                  report.severity(EClanOperationError::NoClanFound));
            if (action) action(nullptr, EClanOperationError::NoClanFound);
            return;
        }
        RefreshCache(clan, true);
        if (joined && c_.messageBus) c_.messageBus->Notify(ClanMemberJoinEvent(clanId));
        Design(designName, {{"clanId", clanId}});
        if (action) action(clan, EClanOperationError::None);
    };
}

// A complete, unexpired cache entry answers at once, so the action may run before this returns. It
// is logged under the same name as a fetched one. Otherwise the reply stores the clan as complete
// for the next request.
bool ClanSystem::GetClan(const std::string& clanId, ClanAction action) {
    const Report report{"CLAN_GET_INFO_FAILED", "Failed to get info of a clan with error ", AlwaysError};
    if (auto clan = Registered(clanId); clan && IsCached(clan)) {
        Design("CLAN_GET_INFO", {{"clanId", clanId}});
        if (action) action(clan, EClanOperationError::None);
        return true;
    }
    auto call = Make<server::CallGetClanInfo>();
    if (!call) return Refuse(report, EClanOperationError::None, action);
    call->Set("clanId", clanId);
    call->Call(ClanReply(clanId, report, "CLAN_GET_INFO", false, action), Failure(report, action));
    return true;
}

bool ClanSystem::Join(const std::string& clanId, ClanAction action) {
    const Report report{"CLAN_JOIN_FAILED", "Failed to join a clan with error ", JoinSeverity};
    EClanOperationError refusal = EClanOperationError::None;
    if (IsMember()) refusal = EClanOperationError::AlreadyInClan;
    else if (CalculateRemainigTimeToJoin() > 0) refusal = EClanOperationError::ExitDelayNotExpired;
    auto call = refusal == EClanOperationError::None ? Make<server::CallJoinClan>() : nullptr;
    if (!call) return Refuse(report, refusal, action);
    call->Set("clanId", clanId);
    call->Call(ClanReply(clanId, report, "CLAN_JOIN", true, action), Failure(report, action));
    return true;
}

// Needs membership of a registered clan.
bool ClanSystem::Leave(const std::string& clanId, CodeAction action) {
    const Report report{"CLAN_LEAVE_FAILED", "Failed to leave a clan with error ", AlwaysError};
    auto call = IsMember() ? Make<server::CallLeaveClan>() : nullptr;
    // The call is null for two reasons, so membership is asked again to tell them apart: a member
    // gets ServerUnknownError through Refuse, anyone else NotInClan.
    if (!call) return Refuse(report, IsMember() ? EClanOperationError::None : EClanOperationError::NotInClan, action);
    call->Set("clanId", clanId);
    call->Call(
        [this, clanId, action](server::CallBase&) {
            RefreshWarehouses();
            // Sent after the refresh, so subscribers read the registry as the reply left it.
            if (c_.messageBus) c_.messageBus->Notify(ClanMemberLeaveEvent(clanId));
            Design("CLAN_LEAVE", {{"clanId", clanId}});
            if (action) action(EClanOperationError::None);
        },
        Failure(report, action));
    return true;
}

// Membership is tested first because IsLeader is also false for non-members, who would otherwise
// be told NotEnoughPermissions.
EClanOperationError ClanSystem::LeaderRefusal() const {
    if (!IsMember()) return EClanOperationError::NotInClan;
    if (!IsLeader()) return EClanOperationError::NotEnoughPermissions;
    return EClanOperationError::None;
}

// Open to the leader alone. After the reply the clan is marked complete and updated again in the
// cache.
bool ClanSystem::KickPlayer(const std::string& clanId, const std::string& userId, CodeAction action) {
    const Report report{"CLAN_KICK_PLAYER_FAILED", "Failed to kick player from a clan with error ", KickSeverity};
    const EClanOperationError refusal = LeaderRefusal();
    auto call = refusal == EClanOperationError::None ? Make<server::CallKickPlayerFromClan>() : nullptr;
    if (!call) return Refuse(report, refusal, action);
    call->Set("clanId", clanId).Set("memberId", userId);
    call->Call(
        [this, clanId, userId, action](server::CallBase&) {
            RefreshWarehouses();
            RefreshCache(Registered(clanId), true);
            Design("CLAN_KICK_PLAYER", {{"clanId", clanId}, {"userId", userId}});
            if (action) action(EClanOperationError::None);
        },
        Failure(report, action));
    return true;
}

// Sends only what is given: an empty description or absent visuals are left out of the call. That
// lets UpdateDescription and UpdateVisuals share this method, each supplying one half.
bool ClanSystem::UpdateDetails(const std::string& description, const std::optional<Visuals>& visuals,
                               ClanAction action) {
    const Report report{"CLAN_UPDATE_DETAILS_FAILED", "Failed to update clan details with error ", AlwaysError};
    const EClanOperationError refusal = LeaderRefusal();
    auto call = refusal == EClanOperationError::None ? Make<server::CallUpdateClanDetails>() : nullptr;
    if (!call) return Refuse(report, refusal, action);
    if (!description.empty()) call->Set("description", description);
    if (visuals) call->Set("visuals", *visuals);
    call->Call(
        [this, action](server::CallBase&) {
            RefreshWarehouses();
            // The clan is looked up by the account's clan id at the time of the reply, as no id is
            // passed in.
            auto clan = Registered(AccountClanId());
            RefreshCache(clan, true);
            Design("CLAN_UPDATE_DETAILS", {});
            if (action) action(clan, EClanOperationError::None);
        },
        Failure(report, action));
    return true;
}

bool ClanSystem::UpdateDescription(const std::string& description, ClanAction action) {
    return UpdateDetails(description, std::nullopt, std::move(action));
}

// The empty string stands for no description, so the call carries the visuals alone.
bool ClanSystem::UpdateVisuals(const Visuals& visuals, ClanAction action) {
    return UpdateDetails("", visuals, std::move(action));
}

}  // namespace corebase
