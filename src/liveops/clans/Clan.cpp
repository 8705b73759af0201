/*
 * Turns clan operation codes into text and carries out the Clan members that change or search the
 * record. Setters write through to the shared record, so other holders of that record see the
 * change, and readers give an empty result when no record is associated.
 */
#include "liveops/clans/Clan.h"

namespace corebase {

// The switch has no default label, so a compiler that warns about unhandled enumerators will point
// here when a code is added. Numbers outside the enum fall through to the last return.
std::string ClanOperationErrorText(EClanOperationError code) {
    switch (code) {
        case EClanOperationError::ServerUnknownError: return "SERVER_UNKOWN_ERROR";
        case EClanOperationError::ServerException: return "SERVER_EXCEPTION";
        case EClanOperationError::None: return "NONE";
        case EClanOperationError::InvalidName: return "INVALID_NAME";
        case EClanOperationError::NameAlreadyInUse: return "NAME_ALREADY_IN_USE";
        case EClanOperationError::NotEnoughLevel: return "NOT_ENOUGH_LEVEL";
        case EClanOperationError::NotEnoughResources: return "NOT_ENOUGH_RESOURCES";
        case EClanOperationError::AlreadyInClan: return "ALREADY_IN_CLAN";
        case EClanOperationError::ExitDelayNotExpired: return "EXIT_DELAY_NOT_EXPIRED";
        case EClanOperationError::NotInClan: return "NOT_IN_CLAN";
        case EClanOperationError::NotEnoughPermissions: return "NOT_ENOUGH_PERMISSIONS";
        case EClanOperationError::NoClanFound: return "NO_CLAN_FOUND";
        case EClanOperationError::MemberLimitReached: return "MEMBER_LIMIT_REACHED";
    }
    return "UNKNOWN_ERROR";
}

// Used to build the analytics error message, where the number matters for codes the enum lacks: a
// call that failed with 1800 is reported as "1800".
std::string ClanOperationErrorName(EClanOperationError code) {
    switch (code) {
        case EClanOperationError::ServerUnknownError: return "ServerUnknownError";
        case EClanOperationError::ServerException: return "ServerException";
        case EClanOperationError::None: return "None";
        case EClanOperationError::InvalidName: return "InvalidName";
        case EClanOperationError::NameAlreadyInUse: return "NameAlreadyInUse";
        case EClanOperationError::NotEnoughLevel: return "NotEnoughLevel";
        case EClanOperationError::NotEnoughResources: return "NotEnoughResources";
        case EClanOperationError::AlreadyInClan: return "AlreadyInClan";
        case EClanOperationError::ExitDelayNotExpired: return "ExitDelayNotExpired";
        case EClanOperationError::NotInClan: return "NotInClan";
        case EClanOperationError::NotEnoughPermissions: return "NotEnoughPermissions";
        case EClanOperationError::NoClanFound: return "NoClanFound";
        case EClanOperationError::MemberLimitReached: return "MemberLimitReached";
    }
    return std::to_string(static_cast<int>(code));
}

// Copies the id into the record before moving it into id_. With the order reversed the record
// would receive a moved-from string.
void Clan::SetId(std::string id) {
    if (record_) record_->id = id;
    id_ = std::move(id);
}

// Without a record the name is dropped, as Clan has no field of its own to hold it.
void Clan::SetName(std::string name) {
    if (record_) record_->name = std::move(name);
}

void Clan::SetDescription(std::string description) {
    if (record_) record_->description = std::move(description);
}

// Searches by the member's own Id(), not by the map key. The result is null when leaderId matches
// no listed member, so callers must test it even when LeaderId() is not empty.
std::shared_ptr<IClanMember> Clan::Leader() const {
    if (!record_) return nullptr;
    for (const auto& [id, member] : record_->members)
        if (member && member->Id() == record_->leaderId) return member;
    return nullptr;
}

// Null entries of the map are passed on as they are, so callers test each pointer.
std::vector<std::shared_ptr<IClanMember>> Clan::Members() const {
    std::vector<std::shared_ptr<IClanMember>> all;
    if (record_)
        for (const auto& [id, member] : record_->members) all.push_back(member);
    return all;
}

std::vector<std::string> Clan::VisualElements() const {
    std::vector<std::string> keys;
    if (record_)
        for (const auto& [key, value] : record_->visuals) keys.push_back(key);
    return keys;
}

// An absent element gives nullopt, which keeps it distinct from an element stored with an empty
// value.
std::optional<std::string> Clan::GetVisualValue(const std::string& element) const {
    if (!record_) return std::nullopt;
    auto it = record_->visuals.find(element);
    if (it == record_->visuals.end()) return std::nullopt;
    return it->second;
}

}  // namespace corebase
