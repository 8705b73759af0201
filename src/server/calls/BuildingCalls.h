/*
 * Declares one class per building request, each reduced to a compile-time table entry that the
 * shared catalogue code reads. Injection takes the path from that entry and adds the session at
 * once; Set then checks each name and value against the entry before Call sends the request. When
 * a reply is merged, the common members are visited first, then the account, dynamic data and
 * message, and the class's own VisitOwn last.
 */
#pragma once
// The building service's calls: every one takes a building instance ("Id")
// and the server time ("Time"), and answers the account, the dynamic data,
// the building id and a message. The buildings system uses them.
#include "server/calls/CallCatalogue.h"

namespace server {

// Set("Time", 1500) stores the text "1500"; passing "1500" as a text throws, because this kind
// takes only integers.
inline constexpr ParamEntry kBuildingParams[] = {{"Id"}, {"Time", ParamKind::DecimalText}};
inline constexpr ParamEntry kBuildingTemplateParams[] = {{"templateId", ParamKind::Text, false, "StaticId"}};

template <typename Self>
class CallBuildingsBase : public CatalogueCall<Self, WithPlayer, WithDynamicData, WithMessage> {
public:
    std::string buildingId;
    // Hides the empty VisitOwn of CatalogueCall. The choice is made through Self at compile time,
    // not by a virtual call.
    template <typename V>
    void VisitOwn(V& v) {
        v("buildingId", buildingId);
    }
};

// Params must be a named array or {}: the entry holds only a span over it, and a braced list with
// commas would split into several macro arguments.
#define ORCHARD_BUILDING_CALL(Name, Path, Params)                                                  \
    class Name : public CallBuildingsBase<Name> {                                                  \
    public:                                                                                        \
        static constexpr CallEntry kEntry{#Name, Path, SessionRule::AtCreation, Params, kBuildingParams}; \
    };

ORCHARD_BUILDING_CALL(CallCreate, "BuildingService/Create", kBuildingTemplateParams)
ORCHARD_BUILDING_CALL(CallCreateInstantly, "/BuildingService/CreateInstantly", kBuildingTemplateParams)
ORCHARD_BUILDING_CALL(CallCreateMainBuilding, "/BuildingService/CreateMainBuilding", {})
ORCHARD_BUILDING_CALL(CallLevelUp, "/BuildingService/LevelUp", {})
ORCHARD_BUILDING_CALL(CallLevelUpInstantly, "/BuildingService/LevelUpInstantly", {})
ORCHARD_BUILDING_CALL(CallFinishLevelUp, "/BuildingService/FinishLevelUp", {})
ORCHARD_BUILDING_CALL(CallFinishLevelUpInstantly, "/BuildingService/FinishLevelUpInstantly", {})
ORCHARD_BUILDING_CALL(CallCancelLevelUp, "/BuildingService/CancelLevelUp", {})
ORCHARD_BUILDING_CALL(CallProduce, "/BuildingService/Produce", {})
ORCHARD_BUILDING_CALL(CallBoost, "/BuildingService/Boost", {})
#undef ORCHARD_BUILDING_CALL

class CallCollect : public CallBuildingsBase<CallCollect> {
public:
    static constexpr CallEntry kEntry{"CallCollect", "/BuildingService/Collect", SessionRule::AtCreation, {},
                                    kBuildingParams};
    int32_t productionValue = 0;
    template <typename V>
    void VisitOwn(V& v) {
        // This VisitOwn hides the base's, so without this call buildingId would no longer be read
        // from the reply.
        CallBuildingsBase::VisitOwn(v);
        v("productionValue", productionValue);
    }
};

}  // namespace server
