/*
 * Gives read access to one past fight by forwarding each getter to a shared player-state record,
 * without copying any field. The factory hands out entries with no record, so AssociateWith has to
 * run before the getters tell anything real. Until then they answer neutral values: empty strings
 * and lists, zeros and false.
 */
#pragma once
// One fight of the combat log over its player-state record.
#include <memory>
#include <string>
#include <vector>

#include "data/LiveOpsContracts.h"
#include "presentation/mvc/IModel.h"

namespace corebase {

class CombatLogEntry : public ICombatLogEntry, public presentation::IModel {
public:
    std::string Id() const override { return record_ ? record_->id : std::string(); }
    // Writes through to the shared record, so other holders of that record see the new id too;
    // without a record the value is dropped.
    void SetId(std::string id) override {
        if (record_) record_->id = std::move(id);
    }
    int Time() const override { return record_ ? record_->time : 0; }
    std::string OpponentId() const override { return record_ ? record_->opponentId : std::string(); }
    std::string OpponentNick() const override { return record_ ? record_->opponentNick : std::string(); }
    int OpponentElo() const override { return record_ ? record_->opponentElo : 0; }
    int OpponentLevel() const override { return record_ ? record_->opponentLevel : 0; }
    std::string OpponentClanId() const override { return record_ ? record_->opponentClanId : std::string(); }
    std::string OpponentClanName() const override { return record_ ? record_->opponentClanName : std::string(); }
    std::vector<std::string> OpponentClanVisualElements() const override;
    std::string Context() const override { return record_ ? record_->context : std::string(); }
    bool IsVictory() const override { return record_ && record_->isVictory; }
    // Defined as the negation of IsVictory, so an entry without a record reads as a defeat;
    // IsAttack likewise answers true there, IsDefense being false.
    bool IsDefeat() const override { return !IsVictory(); }
    int EloDelta() const override { return record_ ? record_->eloDelta : 0; }
    std::vector<std::string> ResourceIds() const override;
    std::vector<std::string> ItemIds() const override;
    bool IsDefense() const override { return record_ && record_->isDefense; }
    bool IsAttack() const override { return !IsDefense(); }
    bool IsRevenge() const override { return record_ && record_->isRevenge; }
    bool IsRevengeAvailable() const override { return record_ && record_->isRevengeAvailable; }
    std::string GetOpponentClanVisual(const std::string& elementId) const override;
    int GetResourceDelta(const std::string& resourceId) const override;
    int GetItemDelta(const std::string& itemId) const override;
    // Shares ownership of the record and replaces an earlier one; passing null returns the entry
    // to its neutral answers.
    void AssociateWith(std::shared_ptr<CombatLogEntryDynamicModel> record) override { record_ = std::move(record); }

private:
    std::shared_ptr<CombatLogEntryDynamicModel> record_;
};

// Makes an empty entry; the caller associates it with its record.
class CombatLogEntryFactory {
public:
    virtual ~CombatLogEntryFactory() = default;
    virtual std::shared_ptr<ICombatLogEntry> Create() const { return std::make_shared<CombatLogEntry>(); }
};

}  // namespace corebase
