/*
 * Clan holds a shared ClanDynamicModel and reads it afresh on each getter call, so changes to the
 * record show at once. A clan comes out of ClanFactory without a record, and AssociateWith must
 * bind one before its details mean anything; until then getters return empty strings, zeros or
 * null. IClansContainer is where such records are fetched by id.
 */
#pragma once
// A clan over its player-state record, the factory that makes clans, the face
// of a player-state container that holds clan records, the clans' bus events
// and the result codes of every clan operation.
#include <memory>
#include <string>
#include <vector>

#include "data/LiveOpsContracts.h"
#include "kernel/bus/MessageBus.h"
#include "presentation/mvc/IModel.h"

namespace corebase {

// ClanSystem casts the error number of a finished call straight to this type, so the values must
// stay equal to the numbers the calls carry. The fixed underlying type lets it hold numbers that
// have no enumerator.
enum class EClanOperationError : int {
    ServerUnknownError = -1,
    ServerException = 3,
    None = 1700,
    InvalidName = 1701,
    NameAlreadyInUse = 1702,
    NotEnoughLevel = 1703,
    NotEnoughResources = 1704,
    AlreadyInClan = 1705,
    ExitDelayNotExpired = 1706,
    NotInClan = 1707,
    NotEnoughPermissions = 1708,
    NoClanFound = 1709,
    MemberLimitReached = 1710,
};

// "NONE", "NOT_IN_CLAN", ... ; "UNKNOWN_ERROR" for a value outside the table.
std::string ClanOperationErrorText(EClanOperationError code);
// The name of the value, or its number when it has none.
std::string ClanOperationErrorName(EClanOperationError code);

class Clan : public IClan, public presentation::IModel {
public:
    // The record's id wins; id_ answers only while no record is bound.
    std::string Id() const override { return record_ ? record_->id : id_; }
    void SetId(std::string id) override;
    std::shared_ptr<ClanDynamicModel> Data() const override { return record_; }
    std::string Name() const override { return record_ ? record_->name : std::string(); }
    void SetName(std::string name);
    std::string Description() const override { return record_ ? record_->description : std::string(); }
    void SetDescription(std::string description);
    std::shared_ptr<IClanMember> Leader() const override;
    std::string LeaderId() const override { return record_ ? record_->leaderId : std::string(); }
    int Score() const override { return record_ ? record_->score : 0; }
    int MaxMembers() const override { return record_ ? record_->maxMembers : 0; }
    std::string CountryCode() const override { return record_ ? record_->countryCode : std::string(); }
    // Taken from the record's own counter, not from the size of Members(), so the two can differ.
    int MembersCount() const override { return record_ ? record_->membersCount : 0; }
    std::vector<std::shared_ptr<IClanMember>> Members() const override;
    std::vector<std::string> VisualElements() const override;
    std::optional<std::string> GetVisualValue(const std::string& element) const override;
    // Replaces the record without touching id_, and passing null unbinds it, after which Id()
    // returns whatever SetId last stored.
    void AssociateWith(std::shared_ptr<ClanDynamicModel> record) override { record_ = std::move(record); }

private:
    std::string id_;
    std::shared_ptr<ClanDynamicModel> record_;
};

// Create is virtual so that a derived factory can supply another IClan; ClanSystem binds the
// record itself afterwards.
class ClanFactory {
public:
    virtual ~ClanFactory() = default;
    virtual std::shared_ptr<IClan> Create() const { return std::make_shared<Clan>(); }
};

// ClanSystem reaches this interface by a dynamic_cast from the game's dynamic model, and skips an
// id for which GetClan returns null.
class IClansContainer {
public:
    virtual ~IClansContainer() = default;
    virtual std::vector<std::string> Clans() const = 0;
    virtual std::shared_ptr<ClanDynamicModel> GetClan(const std::string& id) const = 0;
};

// Sent after a successful join, once the clan is registered and cached, so a subscriber can look
// it up by ClanId.
struct ClanMemberJoinEvent : kernel::IMessageBusEvent {
    explicit ClanMemberJoinEvent(std::string clanId) : ClanId(std::move(clanId)) {}
    std::string ClanId;
};

struct ClanMemberLeaveEvent : kernel::IMessageBusEvent {
    explicit ClanMemberLeaveEvent(std::string clanId) : ClanId(std::move(clanId)) {}
    std::string ClanId;
};

}  // namespace corebase
