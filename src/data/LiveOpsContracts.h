#pragma once
// What the data layer holds of the live-operation services: the
// incremental-sale entities, and the clan and combat-log entities of their
// warehouses.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ClanRecords.h"
#include "data/CombatLogRecords.h"
#include "data/SaleRecords.h"

namespace corebase {

// An incremental sale over its player-state record, read-only: a prize whose
// price grows with each purchase, up to a limit, until its end time.
class IIncrementalSale {
public:
    virtual ~IIncrementalSale() = default;
    virtual std::shared_ptr<IncrementalSaleDynamicModel> Data() const = 0;
    virtual std::string Prize() const = 0;
    virtual std::string Type() const = 0;
    virtual int Amount() const = 0;
    virtual int Limit() const = 0;
    virtual std::string Resource() const = 0;
    virtual int BasePrice() const = 0;
    virtual int Multiplier() const = 0;  // by_purchase_multiplier
    virtual int TimesPurchased() const = 0;
    virtual int EndTime() const = 0;  // Unix seconds
    virtual void AssociateWith(std::shared_ptr<IncrementalSaleDynamicModel> record) = 0;
};

// A clan over its player-state record; the id getter and setter first, as
// every run-time entity's.
class IClan {
public:
    virtual ~IClan() = default;
    virtual std::string Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual std::shared_ptr<ClanDynamicModel> Data() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    // The first member, in map order, whose id is the leader's; none when there is none.
    virtual std::shared_ptr<IClanMember> Leader() const = 0;
    virtual std::string LeaderId() const = 0;
    virtual int Score() const = 0;
    virtual int MaxMembers() const = 0;
    virtual std::string CountryCode() const = 0;
    virtual int MembersCount() const = 0;
    virtual std::vector<std::shared_ptr<IClanMember>> Members() const = 0;
    virtual std::vector<std::string> VisualElements() const = 0;
    // None when the element is absent.
    virtual std::optional<std::string> GetVisualValue(const std::string& element) const = 0;
    virtual void AssociateWith(std::shared_ptr<ClanDynamicModel> record) = 0;
    // How the clan reads in messages: its id.
    std::string ToString() const { return Id(); }
};

class ICombatLogEntry {
public:
    virtual ~ICombatLogEntry() = default;
    virtual int Time() const = 0;
    virtual std::string OpponentId() const = 0;
    virtual std::string OpponentNick() const = 0;
    virtual int OpponentElo() const = 0;
    virtual int OpponentLevel() const = 0;
    virtual std::string OpponentClanId() const = 0;
    virtual std::string OpponentClanName() const = 0;
    virtual std::vector<std::string> OpponentClanVisualElements() const = 0;
    virtual std::string Context() const = 0;
    virtual bool IsVictory() const = 0;
    virtual bool IsDefeat() const = 0;
    virtual int EloDelta() const = 0;
    virtual std::vector<std::string> ResourceIds() const = 0;
    virtual std::vector<std::string> ItemIds() const = 0;
    virtual bool IsDefense() const = 0;
    virtual bool IsAttack() const = 0;
    virtual bool IsRevenge() const = 0;
    virtual bool IsRevengeAvailable() const = 0;
    // Empty, with a warning, for an element the opponent's clan lacks.
    virtual std::string GetOpponentClanVisual(const std::string& elementId) const = 0;
    // 0 for what the fight did not touch.
    virtual int GetResourceDelta(const std::string& resourceId) const = 0;
    virtual int GetItemDelta(const std::string& itemId) const = 0;
    virtual void AssociateWith(std::shared_ptr<CombatLogEntryDynamicModel> record) = 0;
};

}  // namespace corebase
