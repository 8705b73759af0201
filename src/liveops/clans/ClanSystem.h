#pragma once
// The clans: create, find, join, leave and administer them through server
// calls. Before each call the rules the account's own data can tell are
// checked (membership, the creation cost and level, the waiting time after
// leaving or being expelled, leadership); a refusal answers the action at
// once with its code and sends nothing. After each successful reply the clan
// registry takes every clan record of the player state that it lacks, and a
// cache of clan data (partial from searches, complete from the other replies)
// answers GetClan while fresh. Every operation reports to analytics.
//
//   clans->Join("CLAN_U1_1800000000", [](std::shared_ptr<IClan> clan, EClanOperationError code) { ... });
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "kernel/GameSettings.h"
#include "kernel/di/Installer.h"
#include "kernel/di/Lifecycle.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/collections/ExpirablePartialUniqueList.h"
#include "liveops/clans/Clan.h"

namespace server {
class CallBase;
class CallFactory;
class UserModel;
}  // namespace server

namespace kernel {
class ITimeProvider;
}

namespace corebase {

class Character;

class IClanSystem {
public:
    using ClanAction = std::function<void(std::shared_ptr<IClan>, EClanOperationError)>;
    using ClansAction = std::function<void(std::vector<std::shared_ptr<IClan>>, EClanOperationError)>;
    using CodeAction = std::function<void(EClanOperationError)>;
    using Visuals = std::map<std::string, std::string>;

    virtual ~IClanSystem() = default;
    virtual bool Create(const std::string& name, const std::string& description, const Visuals& visuals,
                        ClanAction action) = 0;
    virtual bool Find(const std::string& fuzzyName, ClansAction action) = 0;
    virtual bool FindSuggestions(ClansAction action) = 0;
    virtual bool GetClan(const std::string& clanId, ClanAction action) = 0;
    virtual bool Join(const std::string& clanId, ClanAction action) = 0;
    virtual bool Leave(const std::string& clanId, CodeAction action) = 0;
    virtual bool KickPlayer(const std::string& clanId, const std::string& userId, CodeAction action) = 0;
    virtual bool UpdateDetails(const std::string& description, const std::optional<Visuals>& visuals,
                               ClanAction action) = 0;
    virtual bool UpdateDescription(const std::string& description, ClanAction action) = 0;
    virtual bool UpdateVisuals(const Visuals& visuals, ClanAction action) = 0;
    virtual bool CanKickPlayers() const = 0;
    virtual bool IsMember() const = 0;
    virtual bool IsMember(const std::string& memberId, const std::string& clanId) const = 0;
    virtual bool IsLeader() const = 0;
    virtual bool IsLeader(const std::string& memberId, const std::string& clanId) const = 0;
    virtual bool CanJoin() const = 0;
    virtual bool CanCreate() const = 0;
    virtual int64_t CalculateRemainigTimeToJoin() const = 0;
    virtual void RefreshWarehouses() = 0;
};

class ClanSystem : public IClanSystem, public kernel::IInitializable {
public:
    struct Collaborators {
        std::shared_ptr<server::UserModel> account;
        std::shared_ptr<IGameStaticModel> staticModel;
        std::shared_ptr<IGameDynamicModel> dynamicModel;
        std::shared_ptr<IWarehouse<IClan>> clans;
        std::shared_ptr<IWarehouse<Character>> characters;
        std::shared_ptr<ClanFactory> clanFactory;
        std::shared_ptr<server::CallFactory> callFactory;
        std::shared_ptr<kernel::ITimeProvider> serverTime;
        std::shared_ptr<GameSettings> gameSettings;
        std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
        std::shared_ptr<kernel::IAnalyticsProvider> analytics;
    };
    explicit ClanSystem(Collaborators c) : c_(std::move(c)) {}
    explicit ClanSystem(kernel::DiContainer& container);

    // Makes the cache, once.
    void Initialize() override;

    bool Create(const std::string& name, const std::string& description, const Visuals& visuals,
                ClanAction action) override;
    bool Find(const std::string& fuzzyName, ClansAction action) override;
    bool FindSuggestions(ClansAction action) override;
    bool GetClan(const std::string& clanId, ClanAction action) override;
    bool Join(const std::string& clanId, ClanAction action) override;
    bool Leave(const std::string& clanId, CodeAction action) override;
    bool KickPlayer(const std::string& clanId, const std::string& userId, CodeAction action) override;
    bool UpdateDetails(const std::string& description, const std::optional<Visuals>& visuals,
                       ClanAction action) override;
    bool UpdateDescription(const std::string& description, ClanAction action) override;
    bool UpdateVisuals(const Visuals& visuals, ClanAction action) override;
    bool CanKickPlayers() const override;
    bool IsMember() const override;
    bool IsMember(const std::string& memberId, const std::string& clanId) const override;
    bool IsLeader() const override;
    bool IsLeader(const std::string& memberId, const std::string& clanId) const override;
    bool CanJoin() const override;
    bool CanCreate() const override;
    int64_t CalculateRemainigTimeToJoin() const override;
    void RefreshWarehouses() override;

private:
    using Cache = kernel::ExpirablePartialUniqueList<std::shared_ptr<IClan>>;
    std::string AccountUserId() const;
    std::string AccountClanId() const;
    bool HasEnoughResources() const;
    bool HasEnoughLevel() const;
    int64_t Now() const;
    std::shared_ptr<IClan> Registered(const std::string& id) const;
    void RefreshCache(const std::shared_ptr<IClan>& clan, bool complete);
    bool IsCached(const std::shared_ptr<IClan>& clan) const;
    void Design(const std::string& name, std::map<std::string, std::string> parameters) const;
    void Error(const std::string& name, const std::string& prefix, EClanOperationError code,
               kernel::ErrorEvent::ESeverity severity) const;
    static EClanOperationError CodeOf(const server::CallBase& call);
    template <typename Call>
    std::shared_ptr<Call> Make() const;
    // How an operation's failures are reported: the error event's name, its message's prefix, its severity.
    struct Report {
        const char* name;
        const char* prefix;
        kernel::ErrorEvent::ESeverity (*severity)(EClanOperationError);
    };
    // Reports the refusal (or, for None, that no call could be made) and answers it; false.
    template <typename Action>
    bool Refuse(const Report& report, EClanOperationError code, const Action& action) const;
    template <typename Action>
    std::function<void(server::CallBase&)> Failure(const Report& report, Action action) const;
    template <typename Call>
    bool Search(std::shared_ptr<Call> call, const Report& report, const std::string& designName,
                std::map<std::string, std::string> parameters, ClansAction action);
    // The reply step of GetClan and Join: the clan from the registry (1709 without it), cached as complete.
    std::function<void(server::CallBase&)> ClanReply(const std::string& clanId, const Report& report,
                                                     const std::string& designName, bool joined, ClanAction action);
    // NotInClan, NotEnoughPermissions or None, for the leader's operations.
    EClanOperationError LeaderRefusal() const;

    Collaborators c_;
    std::unique_ptr<Cache> cache_;
};

// The clans' bindings:
//   ClanMemberFactory                 makes a new clan member at every call
//   ClanMemberJsonCreationConverter   one instance, also as the JSON service's creation converter
//   ClanWarehouse, IWarehouse<IClan>  one clan registry
//   ClanFactory                       makes empty clans
//   ClanSystem, IClanSystem           the clans service, made and initialised at start-up
class DiClanSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
