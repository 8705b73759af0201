/*
 * Describes the chest and spin requests as compile-time entries on a shared base, so each class is
 * little more than its entry. An entry names the call, its path, when the session is taken, its
 * own parameters and then the shared ones. The chest calls share the id and time rows, while the
 * spin call has a single row of its own.
 */
#pragma once
// The chest and spin calls (the chest and gacha systems use them). Those that
// answer prizes publish EventGachaCallSuccessful with them before the common
// OK handling.
#include "server/calls/CallCatalogue.h"

namespace server {

inline constexpr ParamEntry kChestParams[] = {{"id"}, {"time", ParamKind::DecimalText}};

template <typename Self, typename... More>
class CallChestsBase : public CatalogueCall<Self, WithDynamicData, WithGameData, WithPlayer, More...> {};

class CallStartOpen : public CallChestsBase<CallStartOpen> {
public:
    static constexpr CallEntry kEntry{"CallStartOpen", "/ChestsService/StartOpen", SessionRule::AtCreation, {},
                                    kChestParams};
};

// Builds a chest call that answers prizes. #Name makes the entry's name from the class name, so
// the two cannot drift apart. The own parameter list stays empty because kChestParams is passed as
// the shared one.
#define ORCHARD_PRIZE_CHEST_CALL(Name, Path)                                                                    \
    class Name : public CallChestsBase<Name, WithPrizes> {                                                      \
    public:                                                                                                     \
        static constexpr CallEntry kEntry{#Name, Path, SessionRule::AtCreation, {}, kChestParams, true};          \
    };

ORCHARD_PRIZE_CHEST_CALL(CallOpenInstantly, "/ChestsService/OpenInstantly")
ORCHARD_PRIZE_CHEST_CALL(CallFinishOpen, "/ChestsService/FinishOpen")
ORCHARD_PRIZE_CHEST_CALL(CallFinishOpenFree, "/FreeChestsService/FinishOpen")
ORCHARD_PRIZE_CHEST_CALL(CallFinishOpenInstantly, "/ChestsService/FinishOpenInstantly")
#undef ORCHARD_PRIZE_CHEST_CALL

class CallSpinLaunch : public CallChestsBase<CallSpinLaunch, WithPrizes> {
public:
    static constexpr ParamEntry kParams[] = {{"spin"}};
    static constexpr CallEntry kEntry{"CallSpinLaunch", "/Spin/Launch", SessionRule::AtCreation, kParams, {}, true};
};

}  // namespace server
