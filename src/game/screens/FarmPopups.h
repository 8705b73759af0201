#pragma once
// The popups a tap on the map opens, as the touch selection sets them up
// before showing them: the farm they are about (or the slot to build on).
// The game screens implement them.
namespace quorvanta {

class FarmModel;

class MapPopup {
public:
    virtual ~MapPopup() = default;
    virtual void Show() = 0;
};

// The laboratory of an owned farm.
class IResearchPopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "ResearchPopup";
    virtual void SetFarmModel(FarmModel& farm) = 0;
};

// The production line of a farm, outside live-event mode.
class IEvolutionPopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "EvolutionPopup";
    FarmModel* farmModel = nullptr;
};

// The laboratory of the next farm to build.
class IBuyFarmPopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "BuyFarmPopup";
    int _farmTypeIndex = 0;  // the next farm slot
};

class IShippingDepotPopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "ShippingDepotPopup";
    virtual void SetFarmModel(FarmModel& farm) = 0;
};

// The kitchen of an owned farm.
class ICropPopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "CropPopup";
    virtual void SetFarmModel(FarmModel& farm) = 0;
};

class ISilosPopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "SilosPopup";
};

// The portal, outside live-event mode.
class IPrestigePopup : public MapPopup {
public:
    static constexpr const char* kMenuName = "PrestigePopup";
};

}  // namespace quorvanta
