/*
 * Declares the requests that craft, improve, evolve, move, swap and remove, each as a class with a
 * constant entry over the shared call base. The rows in an entry say which parameters the call
 * takes and in what kind each goes. The inventory calls add a common base for their reply and a
 * common list of rows. A call that reads a reply field of its own lists it in VisitOwn.
 */
#pragma once
// The calls of items, characters and inventories (the item system and the
// self-tests use them). The three inventory calls are taken from the container
// directly rather than through the call factory. Slot positions, quantities of
// a removal and times go as decimal text.
#include "server/calls/CallCatalogue.h"

namespace server {

class CallCraftItem : public CatalogueCall<CallCraftItem, WithMessage, WithAccountModel, WithDynamicData> {
public:
    // CallParameters compares names exactly, and here the time is "Time", while the evolve and
    // inventory calls use "time". The quantity is an integer here but decimal text in the
    // inventory removal.
    static constexpr ParamEntry kParams[] = {{"Time", ParamKind::DecimalText},
                                            {"dynamic_id", ParamKind::Text, false, "DynamicItemId"},
                                            {"item", ParamKind::Text, false, "StaticItemId"},
                                            {"quantity", ParamKind::Int, false, "Quantity"},
                                            {"craft_inventory", ParamKind::Text, false, "TargetInventory"}};
    static constexpr CallEntry kEntry{"CallCraftItem", "Item/Craft", SessionRule::AtCreation, kParams};
};

class CallImproveItem : public CatalogueCall<CallImproveItem, WithMessage, WithAccountModel, WithDynamicData> {
public:
    static constexpr ParamEntry kParams[] = {{"Time", ParamKind::DecimalText},
                                            {"Id", ParamKind::Text, false, "DynamicItemId"}};
    static constexpr CallEntry kEntry{"CallImproveItem", "/ItemService/ImproveItem", SessionRule::AtCreation, kParams};
};

class CallCharacterEvolve : public CatalogueCall<CallCharacterEvolve, WithMessage, WithDynamicData> {
public:
    static constexpr ParamEntry kParams[] = {{"time", ParamKind::DecimalText, false, "Time"},
                                            {"id", ParamKind::Text, false, "Id"}};
    static constexpr CallEntry kEntry{"CallCharacterEvolve", "/CharacterService/EvolveCharacter",
                                    SessionRule::AtCreation, kParams};
    // The "id" of the reply, apart from the parameter of the same name that is sent.
    std::string id;
    template <typename V>
    void VisitOwn(V& v) {
        v("id", id);
    }
};

// Passed as the shared rows next to each call's own: CallMove takes three and two, five in all,
// CallSwap and CallRemove four each.
inline constexpr ParamEntry kInventoryParams[] = {{"dynamicInventoryId", ParamKind::Text, false, "SourceInventoryId"},
                                                 {"time", ParamKind::DecimalText, false, "Time"}};

// Self is the concrete call, handed on to CatalogueCall. A call that needs further reply fields
// must run this VisitOwn from its own, which would otherwise hide it and leave inventoryId unread.
template <typename Self>
class InventoryCall : public CatalogueCall<Self, WithMessage, WithDynamicData> {
public:
    std::string inventoryId;
    template <typename V>
    void VisitOwn(V& v) {
        v("inventoryId", inventoryId);
    }
};

class CallMove : public InventoryCall<CallMove> {
public:
    static constexpr ParamEntry kParams[] = {{"sourceSlotId", ParamKind::DecimalText, false, "SoruceSlotID"},
                                            {"targetInventoryId", ParamKind::Text, false, "TargetInventoryId"},
                                            {"targetSlotId", ParamKind::DecimalText, false, "TargetSlotID"}};
    static constexpr CallEntry kEntry{"CallMove", "/InventoryService/Move", SessionRule::AtCreation, kParams,
                                    kInventoryParams};
};

// Both slots go with the one dynamicInventoryId of the shared rows; unlike CallMove there is no
// target inventory.
class CallSwap : public InventoryCall<CallSwap> {
public:
    static constexpr ParamEntry kParams[] = {{"sourceSlotId", ParamKind::DecimalText, false, "SoruceSlotID"},
                                            {"targetSlotId", ParamKind::DecimalText, false, "TargetSlotID"}};
    static constexpr CallEntry kEntry{"CallSwap", "/InventoryService/Swap", SessionRule::AtCreation, kParams,
                                    kInventoryParams};
};

namespace inventoryService {
// friends::CallRemove has the same class name, so the namespace keeps the types apart and the
// qualified entry name keeps the entries apart.
class CallRemove : public InventoryCall<CallRemove> {
public:
    static constexpr ParamEntry kParams[] = {{"quantity", ParamKind::DecimalText, false, "Quantity"},
                                            {"dynamicItemId", ParamKind::Text, false, "ItemId"}};
    static constexpr CallEntry kEntry{"inventoryService::CallRemove", "/InventoryService/Remove",
                                    SessionRule::AtCreation, kParams, kInventoryParams};
};
}  // namespace inventoryService

}  // namespace server
