/*
 * Holds the result codes in one X-macro table, so that a code's name and number are written down
 * once. ErrorCodes expands the table into integer constants for comparing with the number in a
 * reply; ErrorCodesInverse goes the other way, from a number to a text. The numbers are shared
 * with the server, so an existing one cannot change on one side alone. A new code goes into the
 * table, within its group, and becomes a constant with no other edit here. The table macro stays
 * defined in the files that include this header, whatever their namespace.
 */
#pragma once
// The result codes of the game server and of the client-side rules, grouped by
// the service that raises them, and their names. The reply member "errorCode"
// carries them; so do the local rules of the game modules before the server
// confirms an operation.
//
//   if (call.errorCode == ErrorCodes::SocialNetworkLinkDoesNotExist) ...
//   ErrorCodesInverse::GetStringFromCode(101, "UNKNOWN_ERROR") == "ResultSessionAnotherDevice"
#include <map>
#include <string>

// X(name, value) for every code, in table order.
#define ORCHARD_ERROR_CODES(X) \
    /* Framework results */ \
    X(None, 99) X(NotImplemented, -1) X(ResultFatalError, 0) X(ResultOK, 1) X(ResultCallError, 2) \
    X(UnexpectedException, 3) X(ConnectionError, 4) X(ErrorDownloadingGameData, 5) X(UserBanned, 6) \
    X(BadSign, 10) X(BadParameters, 11) X(ClientVersionRequireUpdate, 12) X(ServerUnderMaintenance, 13) \
    X(ResultSessionNotFound, 100) X(ResultSessionAnotherDevice, 101) \
    /* Buildings 200-250 */ \
    X(BuildingsNone, 200) X(BuildingsNoResources, 201) X(BuildingsInvalidOperation, 202) \
    X(BuildingsInvalidDefinition, 203) X(BuildingsMainBuildingMissing, 204) \
    X(BuildingsInvalidMainBuildingLevel, 205) X(BuildingsMaxQuantityReached, 206) \
    X(BuildingsMaxLevelReached, 207) X(BuildingsInvalidTemplateId, 211) X(BuildingsNoProduction, 212) \
    X(BuildingsInvalidInstanceId, 213) X(BuildingsInvalidId, 214) X(BuildingUsedId, 215) \
    X(BuildingStateInvalid, 216) X(BuildingsWorkerNotAvailable, 217) X(BuildingsMaxWorkersUsed, 218) \
    X(BuildingsInvalidTime, 250) \
    /* Items 300-354 */ \
    X(ItemsNone, 300) X(ItemsNotStackable, 301) X(ItemsInvalidOperation, 302) X(ItemsNoQuantity, 304) \
    X(ItemsUnknownError, 310) X(ItemsInvalidTemplateId, 311) X(ItemsInvalidInstanceId, 313) \
    X(ItemsInvalidTime, 350) X(ItemsCraftingInsufficientItems, 351) X(ItemsSourceItemNotFound, 352) \
    X(ItemsCraftingNotEnoughResources, 353) X(ItemsNotUpgradable, 354) \
    /* Skills 355-358 */ \
    X(SkillsNone, 355) X(SkillsNotUpgradable, 356) X(SkillsSourceItemNotFound, 357) \
    X(SkillResourceNoQuantity, 358) \
    /* User loading 400 */ \
    X(UnableToLoadUser, 400) \
    /* Inventory 500-550 */ \
    X(InventoryNone, 500) X(InventoryInvalidItem, 501) X(InventoryFull, 507) X(InventoryInvalidTemplateId, 511) \
    X(InventoryInvalidSlot, 512) X(InventoryInvalidInstanceId, 513) X(InventoryInvalidTime, 550) \
    /* Characters 600-650 */ \
    X(CharacterNone, 600) X(CharacterNoResources, 601) X(CharacterNoFragments, 602) \
    X(CharacterInvalidDefinition, 603) X(CharacterMaxLevelNeeded, 605) X(CharacterMaxRarityReached, 607) \
    X(CharacterUnknownError, 610) X(CharacterInvalidTemplateId, 611) X(CharacterInvalidInstanceId, 613) \
    X(CharacterInvalidTime, 650) \
    /* Gacha and spins 700-706 */ \
    X(GachaNotFound, 700) X(GachaConfigurationNotFound, 701) X(SpinsConfigurationNotFound, 702) \
    X(SpinNotFound, 703) X(SpinNotEnoughResources, 704) X(SpinNotActive, 705) X(SpinInvalidDate, 706) \
    /* Store purchases 800-803 */ \
    X(InAppNotFound, 800) X(InGameNotFound, 801) X(InGameInsufficientResources, 802) X(InAppInvalidReceipt, 803) \
    /* Account 900-905 */ \
    X(UsedOrInvalidNick, 900) X(UserAlreadyHasNick, 901) X(UserUnknownResource, 902) \
    X(UserResourcePremiumNotFound, 903) X(UserFillWarehouseInsufficientPremium, 904) X(UserFillAlreadyMax, 905) \
    /* Player creation 1000 */ \
    X(ResultBIErrorCreatePlayerError, 1000) \
    /* Quests 1100-1103 */ \
    X(QuestsNotFound, 1100) X(QuestsNotComplete, 1101) X(QuestsUnableToClaimUnknown, 1102) \
    X(QuestsAlreadyClaimed, 1103) \
    /* Inbox 1200-1202 */ \
    X(InBoxOk, 1200) X(InBoxMessageNotFound, 1201) X(InBoxMessageHasNoRewards, 1202) \
    /* Sales 1301-1303 */ \
    X(SaleTierNotFound, 1301) X(SaleNotFound, 1302) X(SaleIndexInvalid, 1303) \
    /* Incremental sales 1401-1403 */ \
    X(IncrementalSaleNotFound, 1401) X(IncrementalSaleNotEnoughtResources, 1402) \
    X(IncrementalSalePurchaseLimitReached, 1403) \
    /* Friends 1500-1507 */ \
    X(FriendsInvalidUser, 1500) X(FriendsMaxFriendsReached, 1501) X(FriendsUserAlreadyFriend, 1502) \
    X(FriendsUserAlreadyPending, 1503) X(FriendsUserNotPending, 1504) X(FriendsOtherMaxFriendsReached, 1505) \
    X(FriendsNotFriends, 1506) X(FriendsTodayMaxFriendsReached, 1507) \
    /* Combat log 1600-1603 */ \
    X(CombatLogNone, 1600) X(CombatLogInvalidRevengeId, 1601) X(CombatLogCombatCannotBeAvenged, 1602) \
    X(CombatLogRevengeInvalidOpponent, 1603) \
    /* Clans 1700-1710 */ \
    X(ClanNone, 1700) X(ClanCreateInvalidName, 1701) X(ClanCreateNameAlreadyUsed, 1702) \
    X(ClanCreateNotEnoughLevel, 1703) X(ClanCreateNotEnoughResources, 1704) \
    X(ClanUserAlreadyBelongsToAClan, 1705) X(ClanUserMustWaitAfterJoinOrBeExpelled, 1706) X(ClanNotInClan, 1707) \
    X(ClanNotEnoughtPermissions, 1708) X(ClanDoesNotExists, 1709) X(ClanJoinMemberLimitReached, 1710) \
    /* Chests 1800-1850 */ \
    X(ChestsNone, 1800) X(ChestsNotEnoughResources, 1801) X(ChestsInvalidTemplateId, 1811) \
    X(ChestsInvalidInstanceId, 1813) X(ChestsInvalidState, 1816) X(ChestsInvalidTime, 1850) \
    /* Social-network links 1900-1902 */ \
    X(SocialNetworkLinkNone, 1900) X(SocialNetworkLinkAlreadyExists, 1901) \
    X(SocialNetworkLinkDoesNotExist, 1902) \
    /* Skins 2000-2050 */ \
    X(SkinNone, 2000) X(SkinInvalidOperation, 2002) X(SkinInvalidTemplateId, 2011) X(SkinInvalidTime, 2050) \
    /* Vorns group 10000-10406 */ \
    X(VornsLevelNotFound, 10000) X(VornsNotEnoughEnergy, 10001) X(VornsLevelNotStarted, 10002) \
    X(VornsInvalidCharacterCount, 10003) X(VornsArenaTooManyCharacters, 10100) \
    X(VornsArenaInvalidCharacter, 10101) X(VornsFatalMainCharacterNotFound, 10102) \
    X(VornsArenaTooSoonToRefresh, 10103) X(VornsArenaRivalNotFound, 10104) \
    X(VornsArenaRivalAlreadyDefeated, 10105) X(VornsArenaRivalVengeanceAlreadyDone, 10106) \
    X(VornsArenaNotEnougTickets, 10107) X(VornsArenaNotPrepared, 10108) X(VornsMerchantAlreadyBought, 10200) \
    X(VornsMerchantInsufficientResoruces, 10201) X(VornsMerchantNotFound, 10202) \
    X(VornsDynamicMerchantNotFound, 10203) X(VornsMerchantItemNotFound, 10204) \
    X(VornsUnableToProcessItemType, 10205) X(VonrsItemTypeProcessorFailed, 10206) X(VornsBossesOk, 10300) \
    X(VornsBossesInsufficentResources, 10301) X(VornsBossesInvalidBoss, 10302) \
    X(VornsBossesAlreadyInvoked, 10303) X(VornsExplorerNone, 10400) X(VornsExplorerAlreadySended, 10401) \
    X(VornsExplorerInsufficentResources, 10402) X(VornsExplorerInvalidTime, 10403) \
    X(VornsExplorerInvalidWatchVideo, 10404) X(VornsExplorerMaxLevelReached, 10405) \
    X(VornsExplorerMaxVideosReached, 10406) \
    /* Krellix group 20000-20703 */ \
    X(KrellixRoomNone, 20000) X(KrellixRoomInvalidOperation, 20002) X(KrellixRoomFull, 20007) \
    X(KrellixRoomInvalidTemplateId, 20011) X(KrellixRoomInvalidSlot, 20012) \
    X(KrellixRoomInvalidInstanceId, 20013) X(KrellixRoomInvalidLayoutNotPlaced, 20017) \
    X(KrellixRoomInvalidLayoutPlaceUsed, 20018) X(KrellixRoomInvalidLayoutUnreachable, 20019) \
    X(KrellixRoomInvalidLayoutNeedsFoundations, 20020) X(KrellixRoomInvalidLayoutOrchard, 20021) \
    X(KrellixRoomLevelNotDefined, 20024) X(KrellixRoomIsBeingBuilt, 20025) X(KrellixRoomInvalidTime, 20050) \
    X(KrellixImprovementNone, 20100) X(KrellixImprovementInvalidTemplateId, 20111) \
    X(KrellixImprovementInvalidInstanceId, 20113) X(KrellixImprovementInvalidRoom, 20117) \
    X(KrellixImprovementNotInitialized, 20118) X(KrellixImprovementInvalidIndex, 20119) \
    X(KrellixImprovementDuplicatedIndex, 20120) X(KrellixImprovementInvalidPosition, 20121) \
    X(KrellixImprovementWithoutRoom, 20122) X(KrellixImprovementNotEnoughRoomLevel, 20123) \
    X(KrellixImprovementLevelNotDefined, 20124) X(KrellixImprovementNotEnoughResources, 20125) \
    X(KrellixImprovementInvalidLayoutPlaceUsed, 20126) X(KrellixImprovementInvalidLayoutPosition, 20127) \
    X(KrellixImprovementInvalidTime, 20150) X(KrellixBattleNone, 20200) X(KrellixBattleInvalidRival, 20201) \
    X(KrellixBattleAttackingHimself, 20202) X(KrellixBattleEmptyBaseCamp, 20203) \
    X(KrellixBattleInvalidWarehouse, 20204) X(KrellixBattleTooManyWarehouses, 20205) \
    X(KrellixBattleEnoughResources, 20206) X(KrellixBattleNoPlunderingRule, 20207) \
    X(KrellixBattleNonPlunderableResource, 20208) X(KrellixBattleInvalidRoom, 20209) \
    X(KrellixBattleInvalidVictoryData, 20210) X(KrellixBattleInvalidBattleToken, 20211) \
    X(KrellixBattleInvalidTime, 20250) X(KrellixSquadNone, 20300) X(KrellixSquadMaxReached, 20306) \
    X(KrellixSquadTooBig, 20307) X(KrellixPVENone, 20400) X(KrellixPVEChapterOrLevelNotDefined, 20401) \
    X(KrellixPVEWrongProgress, 20402) X(KrellixPVEInvalidTime, 20450) X(KrellixNotEnoughEnergy, 20501) \
    X(KrellixFreeBuilderAlreadyClaimed, 20502) X(KrellixEventNone, 20600) \
    X(KrellixEventNotEnoughResources, 20601) X(KrellixEventInvalidToken, 20602) \
    X(KrellixEventDoesNotExist, 20603) X(KrellixEventInvalidScore, 20604) X(KrellixEventNotEnoughLevel, 20605) \
    X(KrellixEventNotStarted, 20606) X(KrellixEventNotFinished, 20607) X(KrellixEventAlreadyFinished, 20608) \
    X(KrellixItemNone, 20700) X(KrellixItemMaxLevelReached, 20701) X(KrellixItemNoFragments, 20702) \
    X(KrellixItemNoResources, 20703) \
    /* Draventa group 30100-30250 */ \
    X(DraventaCardsNone, 30100) X(DraventaCardsNotEnoughResources, 30101) \
    X(DraventaCardsNotEnoughFragments, 30102) X(DraventaCardsMaxLevelReached, 30107) \
    X(DraventaCardsUnknownError, 30110) X(DraventaCardsInvalidTemplateId, 30111) \
    X(DraventaCardsInvalidInstanceId, 30113) X(DraventaCardsInvalidTime, 30150) \
    X(draventaMatchmakingInvalidUserId, 30201) X(draventaMatchmakingInvalidBattleId, 30202) \
    X(draventaMatchmakingInvalidTime, 30250)

namespace server {

// Success is ResultOK, which is 1, and zero is ResultFatalError, so a test such as `if (code)`
// does not tell success from failure; compare with the named constant. None is 99, so an int that
// starts at zero reads as a fatal error and not as "no result". Some groups have an Ok or None
// entry of their own, such as InBoxOk (1200) or ClanNone (1700); these differ from ResultOK and
// None, and a comparison with the general constant does not match them.
class ErrorCodes {
public:
    // Deleted because the class is only a named scope: its constants are static and are read as
    // ErrorCodes::BadSign, without an object. Being plain int members and not enumerators of an
    // enum class, they compare with an int without a cast. A number that the table lacks is still
    // a valid int, so a switch over codes needs a default branch.
    ErrorCodes() = delete;
// Turns one table entry into one member: X(BadSign, 10) becomes `static constexpr int BadSign =
// 10;`. The semicolon comes from here, which is why the entries need no separators. Static
// constexpr members are implicitly inline, so none needs a definition in a source file, even when
// it is bound to a const reference. The helper is undefined right after its single use, so that it
// does not leak into including files.
#define ORCHARD_DECLARE_ERROR_CODE(name, value) static constexpr int name = value;
    ORCHARD_ERROR_CODES(ORCHARD_DECLARE_ERROR_CODE)
#undef ORCHARD_DECLARE_ERROR_CODE
};

// Each code's name, for events and analytics. NotImplemented (-1) and
// ServerUnderMaintenance (13) have no name.
class ErrorCodesInverse {
public:
    // Both members are static, so no object is needed. Each table name becomes a member of
    // ErrorCodes, so a helper declared there would share its scope with the codes; in this class
    // Names and GetStringFromCode cannot collide with one.
    ErrorCodesInverse() = delete;
    // The code's name, or the default text for a code without one.
    static std::string GetStringFromCode(int code, const std::string& defaultText);
    // The map is const, so search it with find or at: operator[] is not available, and at throws
    // for a code without a name. A key holds one name, so two codes with the same number could not
    // both be listed. Iteration follows rising codes and not table order: ResultFatalError (0)
    // comes before None (99), although None opens the table.
    static const std::map<int, std::string>& Names();
};

}  // namespace server
