// Touch selection: on a small map, held taps on a belt, the tap actions of
// the other selectables, the type filter, and taps the UI or a popup takes;
// on the shipped map, a belt tap on a farm of its own and a drone caught.
#include "world/selection/SelectSystem.h"

#include "GameHarness.h"
#include "NoGameScreens.h"
#include "WorldHarness.h"
#include "platform/core/PlatformComponents.h"
#include "platform/input/CameraRays.h"
#include "platform/input/Physics.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "presentation/pools/SceneObjectPools.h"
#include "world/WorldComponents.h"
#include "world/camera/CameraComponents.h"
#include "world/drones/DroneController.h"
#include "world/map/BeltController.h"
#include "world/map/ProductionLine.h"

using namespace gametest;

namespace {

using eType = SelectController::eType;

// Kitchen, belt and laboratory stand 6 apart with colliders 3 wide, so a tap on the middle of one
// cannot hit its neighbour. Decor has a collider on the same layer but no SelectController, for
// the case where a ray hits something that cannot be selected. Components refer to other objects
// by their path in the scene.
const char* kMap = R"({"objects": [
  {"name": "MapCamera", "position": [0, 20, -20], "eulerAngles": [45, 0, 0], "components": [{"type": "Camera", "fieldOfView": 40}]},
  {"name": "Farm0", "children": [
    {"name": "Kitchen0", "position": [-6, 0, 0], "children": [
      {"name": "Kitchen", "layer": "Gameplay", "components": [
        {"type": "BoxCollider", "size": [3, 2, 3]}, {"type": "Animator"},
        {"type": "CookingController", "fxTapPosition": "Farm0/Kitchen0/Kitchen", "fxTapFirePosition": "Farm0/Kitchen0/Kitchen",
         "animator": "Farm0/Kitchen0/Kitchen"},
        {"type": "SelectController", "selectType": "KITCHEN", "farmTypeIndex": 0}]}]},
    {"name": "BeltAnchor", "position": [0, 0, 0], "children": [
      {"name": "Belt", "layer": "Gameplay", "components": [
        {"type": "BoxCollider", "size": [3, 1, 3]},
        {"type": "BeltController"},
        {"type": "SelectController", "selectType": "CONVEYOR_BELT", "farmTypeIndex": 0, "elementIndex": 0}]}]},
    {"name": "Lab", "position": [6, 0, 0], "layer": "Gameplay", "components": [
      {"type": "BoxCollider", "size": [3, 2, 3]}, {"type": "SelectController", "selectType": "LABORATORY", "farmTypeIndex": 2}]},
    {"name": "Decor", "position": [0, 0, 8], "layer": "Gameplay", "components": [{"type": "BoxCollider", "size": [3, 2, 3]}]}]},
  {"name": "Map", "components": [{"type": "MapController", "gameCamera": "MapCamera",
    "farms": [{"beltTransform": "Farm0/BeltAnchor", "crops": [{"cropTransform": "Farm0/Kitchen0"}]}]}]}
]})";

// Records the popups the taps open, as "<menu name> <farm id or slot>".
struct RecordingSelectionScreens : testsupport::NoGameScreens {
    // Wraps a popup interface that belongs to a farm. The farm handed over before showing is kept,
    // and Show writes the menu name and that farm's id to the list. Show dereferences the farm, so
    // one must have been set first.
    template <typename Popup>
    struct FarmShown : Popup {
        RecordingSelectionScreens* screens = nullptr;
        FarmModel* shown = nullptr;
#if defined(__clang__)
#pragma clang diagnostic push
// Overrides only for the popups that have a farm to set.
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
        // Written without override because the template also wraps interfaces that have no such
        // virtual method, where the keyword would not compile. Where the interface does have it,
        // this still overrides it.
        void SetFarmModel(FarmModel& farm) { shown = &farm; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
        void Show() override {
            FarmModel* farm = shown;
            // Interfaces with a farmModel member of their own are given the farm there, so that
            // member is read in place of the local pointer. The requires test picks this at
            // compile time for each popup.
            if constexpr (requires { this->farmModel; }) farm = this->farmModel;
            screens->opened.push_back(std::string(Popup::kMenuName) + " " + std::to_string(farm->id()));
        }
    };
    // For popups that belong to the whole game and not to one farm, so only the menu name is
    // recorded.
    template <typename Popup>
    struct Shown : Popup {
        RecordingSelectionScreens* screens = nullptr;
        void Show() override { screens->opened.push_back(Popup::kMenuName); }
    };
    struct CropShown : FarmShown<ICropPopup> {
        void SetFarmModel(FarmModel& farm) override { shown = &farm; }
    };
    struct DepotShown : FarmShown<IShippingDepotPopup> {
        void SetFarmModel(FarmModel& farm) override { shown = &farm; }
    };
    // A farm on offer has no model yet, so the entry carries the slot index in place of a farm id.
    struct BuyShown : IBuyFarmPopup {
        RecordingSelectionScreens* screens = nullptr;
        void Show() override {
            screens->opened.push_back(std::string(kMenuName) + " " + std::to_string(_farmTypeIndex));
        }
    };
    // Only the quest and live event buttons leave an entry. The remaining methods are there to
    // satisfy the interface and do nothing.
    struct Menu : IMainMenu {
        RecordingSelectionScreens* screens = nullptr;
        void RefreshQuestButton() override {}
        void RefreshNewQuestButton() override {}
        void SetIdleEventButtons() override {}
        IPlantBarWidget* GetPlantBarWidget(int) override { return nullptr; }
        IBirdGiftWidget* GetBirdGiftWidget() override { return nullptr; }
        void OnQuestButtonClick() override { screens->opened.push_back("quest"); }
        void OnIdleEventButtonClick() override { screens->opened.push_back("live event"); }
    };

    std::vector<std::string> opened;
    // The tests flip these two: popupOnTop makes the screens report an open popup, and clearing
    // mainMenu makes GetMainMenu return null.
    bool popupOnTop = false, mainMenu = true;
    struct ResearchShown : FarmShown<IResearchPopup> {
        void SetFarmModel(FarmModel& farm) override { shown = &farm; }
    };
    ResearchShown research;
    FarmShown<IEvolutionPopup> evolution;
    CropShown crop;
    DepotShown depot;
    BuyShown buy;
    Shown<ISilosPopup> silos;
    Shown<IPrestigePopup> prestige;
    Menu menu;
    // Each popup writes into the list through a pointer back to this object, so the object must
    // stay where it was built: a copy's popups would still report to the first one.
    RecordingSelectionScreens() {
        research.screens = evolution.screens = crop.screens = depot.screens = this;
        buy.screens = silos.screens = prestige.screens = menu.screens = this;
    }
    bool IsPopupOpen() const override { return popupOnTop; }
    IMainMenu* GetMainMenu() override { return mainMenu ? &menu : nullptr; }
    IResearchPopup* GetResearchPopup() override { return &research; }
    IEvolutionPopup* GetEvolutionPopup() override { return &evolution; }
    IBuyFarmPopup* GetBuyFarmPopup() override { return &buy; }
    IShippingDepotPopup* GetShippingDepotPopup() override { return &depot; }
    ICropPopup* GetCropPopup() override { return &crop; }
    ISilosPopup* GetSilosPopup() override { return &silos; }
    IPrestigePopup* GetPrestigePopup() override { return &prestige; }
};

// Counts the two crop sounds, which makes the number of taps readable without looking at plants.
// The overrides do not pass the call on to the base recorder.
struct CountingSounds : worldtest::RecordingSounds {
    int taps = 0, fails = 0;
    void PlayCropTap() override { ++taps; }
    void PlayCropFail() override { ++fails; }
};

class SelectSystemTest : public GameHarness {
protected:
    void SetUp() override {
        // Screen size decides which pixel a world point falls on, so it is fixed before any
        // position is worked out.
        platform::Screen::Current().SetSize(1080, 1920);
        platform::RegisterPlatformComponents(engine.registry());
        RegisterCameraComponents(engine.registry());
        RegisterWorldComponents(engine.registry());
        // Loaded additively, so scenes that are already there stay. The types have to be
        // registered by now, and the map must be present before FindMapController looks for it
        // below.
        engine.LoadSceneFromText("Map", kMap, platform::LoadSceneMode::Additive);
        // Taps enough for every held run: the farm never tires nor fills.
        data.farms.at("tomato")->max_farmer_resistance = 1000;
        data.farms.at("tomato")->crop_max_plants = {1e9};
        // One farm is owned, in slot 0, with one kitchen, one robot and one truck slot. Slot 1 is
        // therefore the next to buy, which the laboratory taps rely on.
        Start({TestSaveFarm({0}, {0}, {0}, 0)});
        ASSERT_TRUE(gameWorld.FindMapController());
        selection.Setup({.gameController = game, .farmSystem = &farmSystem, .screens = &selectionScreens,
                         .sounds = &sounds, .events = &worldEvents, .world = &gameWorld});
        selection.Enable();
        Step();
    }
    // Looks for the object in each loaded scene, takes the first match and projects its world
    // position through the map camera to pixels. The path must exist, as the result is used
    // without a check.
    platform::Vector2 ScreenOf(const std::string& path) {
        auto* camera = engine.Find("MapCamera")->GetComponent<platform::Camera>();
        platform::GameObject* o = nullptr;
        for (auto* s : engine.LoadedScenes())
            if (!o) o = s->FindObject(path);
        platform::Vector3 p = platform::WorldToScreenPoint(*camera, platform::WorldPosition(*o));
        return {p.x, p.y};
    }
    SelectController* Selectable(const std::string& path) {
        for (auto* s : engine.LoadedScenes())
            if (auto* o = s->FindObject(path)) return o->GetComponent<SelectController>();
        return nullptr;
    }

    GameWorld gameWorld;
    SelectSystem selection;
    RecordingSelectionScreens selectionScreens;
    CountingSounds sounds;
    worldtest::FakeWorldEvents worldEvents;
};

TEST_F(SelectSystemTest, HeldTapsFollowTheBoughtRate) {
    struct Case {
        int holdPlants;
        int frames;
        int taps;
    };
    // 4 a second: the first after 0.25 s, then every 0.25 s; 20: after 0.1 s, then every 0.05 s. The
    // first frame down starts the wait; the counts are read a frame away from each due time.
    for (Case c : {Case{4, 15, 0}, Case{4, 17, 1}, Case{4, 62, 4}, Case{20, 6, 0}, Case{20, 8, 1}, Case{20, 62, 19},
                   Case{0, 62, 0}}) {
        SCOPED_TRACE(std::to_string(c.holdPlants) + " " + std::to_string(c.frames));
        Model().holdPlants = c.holdPlants;
        // Lifting the finger in the previous case may have added a tap, so the count starts over.
        sounds.taps = 0;
        auto& input = platform::PointerInput::Current();
        input.Down(ScreenOf("Farm0/BeltAnchor/Belt"));
        Step(c.frames);
        EXPECT_EQ(sounds.taps, c.taps);
        // The finger must come up before the next case, or its wait would not start from a fresh
        // press.
        input.Up(ScreenOf("Farm0/BeltAnchor/Belt"));
        Step();  // a short hold lifted is a tap of its own
    }
}

TEST_F(SelectSystemTest, SlidingAHeldFingerOffTheBeltStopsItsTaps) {
    Model().holdPlants = 20;
    auto& input = platform::PointerInput::Current();
    input.Down(ScreenOf("Farm0/BeltAnchor/Belt"));
    // Ten frames are 0.15 s, past the first tap at 0.1 s. The exact count does not matter, only
    // that tapping had begun.
    Step(10);
    int taps = sounds.taps;
    EXPECT_GT(taps, 0);
    input.Move(ScreenOf("Farm0/Kitchen0/Kitchen"));
    // Frames have to pass while the finger is on the kitchen, so that the system sees it leave the
    // belt.
    Step(5);
    input.Move(ScreenOf("Farm0/BeltAnchor/Belt"));
    // Half a second back on the belt would be worth about ten taps at this rate. None may come:
    // once the finger has slid off, a new press is needed.
    Step(30);
    EXPECT_EQ(sounds.taps, taps);
}

TEST_F(SelectSystemTest, TheFilterAllowsOneTypeOnOneSlotOrNothing) {
    // These selectables have no colliders and are never touched on screen; they are only passed to
    // the filter check.
    auto* probe = engine.CreateScene("Probe");
    auto make = [&](eType type, int slot) {
        auto* s = probe->CreateRoot("S")->AddComponent<SelectController>();
        s->type = type;
        s->farmTypeIndex = slot;
        return s;
    };
    auto* kitchen0 = make(eType::KITCHEN, 0);
    auto* kitchen1 = make(eType::KITCHEN, 1);
    auto* belt1 = make(eType::CONVEYOR_BELT, 1);
    struct Case {
        eType type;
        int slot;
        bool k0, k1, b1;
    };
    // NONE filters nothing, whatever the slot. A real type with slot -1 accepts that type on each
    // slot, so both kitchens pass and the belt does not. INVALID refuses everything.
    for (Case c : {Case{eType::NONE, 0, true, true, true}, Case{eType::KITCHEN, 1, false, true, false},
                   Case{eType::KITCHEN, -1, true, true, false}, Case{eType::INVALID, 0, false, false, false}}) {
        selection.Filter(c.type, c.slot);
        EXPECT_EQ(selection.IsValidSelectController(*kitchen0), c.k0);
        EXPECT_EQ(selection.IsValidSelectController(*kitchen1), c.k1);
        EXPECT_EQ(selection.IsValidSelectController(*belt1), c.b1);
    }
    // Nothing selectable: neither taps nor held taps.
    Model().holdPlants = 20;
    platform::PointerInput::Current().Down(ScreenOf("Farm0/BeltAnchor/Belt"));
    Step(30);
    platform::PointerInput::Current().Up(ScreenOf("Farm0/BeltAnchor/Belt"));
    Step();
    EXPECT_EQ(sounds.taps, 0);
    selection.Unfilter();
    EXPECT_EQ(selection.filterType(), eType::NONE);
}

TEST_F(SelectSystemTest, EachSelectableOpensItsScreen) {
    auto* probe = engine.CreateScene("Probe");
    // Passes a new selectable straight to the click handler, without pointer or ray, so this test
    // covers only what each type does with its slot.
    auto tap = [&](eType type, int slot) {
        auto* s = probe->CreateRoot("S")->AddComponent<SelectController>();
        s->type = type;
        s->farmTypeIndex = slot;
        selection.ClickSelectController(*s);
    };
    tap(eType::KITCHEN, 0);
    tap(eType::KITCHEN, 1);  // not owned
    tap(eType::SHIPPING_DEPOT, 0);
    tap(eType::SILO, 0);
    tap(eType::LABORATORY, 0);
    tap(eType::LABORATORY, 1);  // the next farm to buy
    tap(eType::LABORATORY, 2);  // a later one: nothing
    tap(eType::PRODUCTION, 0);
    tap(eType::PRESTIGE, 0);
    tap(eType::QUEST, 0);
    tap(eType::IDLE_EVENT, 0);
    tap(eType::NONE, 0);
    // Twelve taps leave nine entries, in tap order. The silent ones are the kitchen of slot 1, the
    // laboratory of slot 2 and the NONE type. A laboratory opens research on an owned farm and the
    // purchase popup on the next one.
    EXPECT_EQ(selectionScreens.opened,
              (std::vector<std::string>{"CropPopup 0", "ShippingDepotPopup 0", "SilosPopup", "ResearchPopup 0",
                                        "BuyFarmPopup 1", "EvolutionPopup 0", "PrestigePopup", "quest",
                                        "live event"}));
    selectionScreens.opened.clear();
    // During a live event neither evolution nor prestige may open, although both did above for the
    // same slot.
    worldEvents.eventMode = true;
    tap(eType::PRODUCTION, 0);
    tap(eType::PRESTIGE, 0);
    // With no main menu there is no button to press, so the tap must be dropped and the null menu
    // not used.
    selectionScreens.mainMenu = false;
    tap(eType::IDLE_EVENT, 0);
    EXPECT_TRUE(selectionScreens.opened.empty());
}

TEST_F(SelectSystemTest, TapsThroughAPopupOrOnTheUiOrOnPlainCollidersSelectNothing) {
    selectionScreens.popupOnTop = true;
    platform::PointerInput::Current().Tap(ScreenOf("Farm0/Kitchen0/Kitchen"));
    Step();
    EXPECT_TRUE(selectionScreens.opened.empty());
    selectionScreens.popupOnTop = false;
    // The ray meets Decor's collider, but there is no selectable on it, so the pick comes back
    // null.
    EXPECT_EQ(selection.Pick(ScreenOf("Farm0/Decor")), nullptr);
    // The same tap that was ignored under the popup now works, which shows that the popup blocked
    // it and not a missed position.
    platform::PointerInput::Current().Tap(ScreenOf("Farm0/Kitchen0/Kitchen"));
    Step();
    EXPECT_EQ(selectionScreens.opened, (std::vector<std::string>{"CropPopup 0"}));
    // Worked out once, because the panel and the tap on it must share the same pixel.
    const platform::Vector2 kitchen = ScreenOf("Farm0/Kitchen0/Kitchen");
    // With both anchors at zero, the anchored position can be the kitchen's own pixel position,
    // which puts the panel over it on screen.
    engine.LoadSceneFromText("Hud", R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [)" + std::to_string(kitchen.x) + ", " + std::to_string(kitchen.y) + R"(],
        "sizeDelta": [100, 100]}, {"type": "Image", "color": "#FFFFFF"}]}]}]})",
                             platform::LoadSceneMode::Additive);
    Step();
    platform::PointerInput::Current().Tap(kitchen);
    Step();
    EXPECT_EQ(selectionScreens.opened.size(), 1u) << "the panel over the kitchen takes the tap";
    selection.Disable();
    platform::PointerInput::Current().Tap(ScreenOf("Farm0/Kitchen0/Kitchen"));
    Step();
    EXPECT_EQ(selectionScreens.opened.size(), 1u);
}

}  // namespace

namespace {

using eType = SelectController::eType;

// The shipped map and templates: each farm's belt carries its own selectable.
class SelectSystemOnTheMapTest : public worldtest::WorldHarness {
protected:
    void SetUp() override {
        platform::Screen::Current().SetSize(1080, 1920);
        // Slot 1 is the banana farm. Its tap effect is named here, before the world starts, so
        // that the belt test can look for it under that farm's kitchen.
        data.farms.at("banana")->tap_fx = "FX_Tap_banana";
        // The black drone is due after half a second, soon enough for the drone test, while the
        // gold one is put off far beyond the length of these tests.
        SetDrone("BLACK", 0.5f, 1000, 1000);
        SetDrone("GOLD", 1000, 1000, 1000);
        StartWorld({gametest::TestSaveFarm(), gametest::TestSaveFarm()});
        // No screens are given here. The test that needs them sets the system up a second time
        // with a recorder.
        selection.Setup({.gameController = game, .farmSystem = &farmSystem, .sounds = &sounds,
                         .characterSystem = &characterSystem, .events = &worldEvents, .messageBus = &bus,
                         .world = &gameWorld, .worldPool = WorldObjectPool::instance()});
        selection.Enable();
        Step();
    }
    // The belt is the first child of its anchor, so this is valid only after the map has been
    // built.
    platform::GameObject& PlacedBelt(int slot) { return *Slot(slot).beltTransform->GetChild(0); }
    // The first silo the map has built; null when none.
    platform::GameObject* PlacedSilo() {
        for (auto& anchor : Map().silos.siloTransforms)
            if (anchor->childCount() > 0) return anchor->GetChild(0);
        return nullptr;
    }
    CookingController& Kitchen(int slot) {
        return *Slot(slot).crops[0].cropTransform->GetComponentInChildren<CookingController>();
    }
    platform::Vector2 ScreenOf(platform::GameObject& object) {
        platform::Vector3 p = platform::WorldToScreenPoint(*Map().gameCamera, platform::WorldPosition(object));
        return {p.x, p.y};
    }
    // Effects are attached as children of their anchor, so the list of names shows which ones were
    // played there, and how often.
    static std::vector<std::string> Children(platform::GameObject* anchor) {
        std::vector<std::string> names;
        for (const auto& child : anchor->children()) names.push_back(child->name());
        return names;
    }

    SelectSystem selection;
};

TEST_F(SelectSystemOnTheMapTest, ATapOnABeltAddsToItsFarmAndPlaysTheEffectsOnThatFarmsKitchenAndBelt) {
    // The tap goes to slot 1, so that code falling back on slot 0 would show up: plants, speed and
    // effects must all change on the second farm.
    const double plants = Farm(1).plants();
    platform::PointerInput::Current().Tap(ScreenOf(PlacedBelt(1)));
    Step();
    EXPECT_GT(Farm(1).plants(), plants);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "crop_tap"), 1);
    auto* belt = PlacedBelt(1).GetComponent<BeltController>();
    EXPECT_FLOAT_EQ(belt->tapSpeed(), 2);
    EXPECT_FLOAT_EQ(PlacedBelt(0).GetComponent<BeltController>()->tapSpeed(), 1) << "the other farm's belt";
    // One tap reaches three animators of the farm: the start and end of the belt, and the kitchen.
    EXPECT_EQ(belt->beltStartAnimator->lastTrigger(), "Tap");
    EXPECT_EQ(belt->beltEndAnimator->lastTrigger(), "Tap");
    EXPECT_EQ(Kitchen(1).animator->lastTrigger(), "Tap");
    EXPECT_EQ(Children(Kitchen(1).fxTapFirePosition.Get()), (std::vector<std::string>{"FX_Fire_1_TAP"}));
    EXPECT_EQ(Children(Kitchen(1).fxTapPosition.Get()), (std::vector<std::string>{"FX_Tap_banana"}));
    // The first farm's kitchen gets no fire, so the effect went by the slot of the tapped belt.
    EXPECT_TRUE(Children(Kitchen(0).fxTapFirePosition.Get()).empty());
    // Seven frames are about 0.117 s, just past the 0.1 s of double speed.
    Step(7);
    EXPECT_FLOAT_EQ(belt->tapSpeed(), 1) << "double speed for 0.1 s";
}

TEST_F(SelectSystemOnTheMapTest, TapsOnTheShippedBuildingsOpenTheirScreens) {
    RecordingSelectionScreens recordingScreens;
    // The system is switched off while its collaborators are replaced, then on again with the
    // recorder in place.
    selection.Disable();
    selection.Setup({.gameController = game, .farmSystem = &farmSystem, .screens = &recordingScreens, .sounds = &sounds,
                     .characterSystem = &characterSystem, .events = &worldEvents, .messageBus = &bus,
                     .world = &gameWorld, .worldPool = WorldObjectPool::instance()});
    selection.Enable();
    // The model has to own the silo before the refresh, which then places it; PlacedSilo would
    // return null otherwise and the check in the loop would stop the test.
    game->model->silos.silos = 1;
    mapSystem.RefreshMapSilo(0);
    Step();
    // The farm buildings are taken from slot 1, so an id of 1 in the result shows that each
    // carries its own slot. The portal is tapped through its anchor, as the glow below it depends
    // on the tutorial.
    const struct {
        const char* what;
        platform::GameObject* object;
        const char* opens;
    } taps[] = {
        {"kitchen", Slot(1).crops[0].cropTransform->GetChild(0), "CropPopup 1"},
        {"laboratory", Slot(1).laboratoryTransform->GetChild(0), "ResearchPopup 1"},
        {"extractor", Slot(1).extractorTransform->GetChild(0), "EvolutionPopup 1"},
        {"silo", PlacedSilo(), "SilosPopup"},
        {"portal", Map().stargateTransform.Get(), "PrestigePopup"},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        ASSERT_NE(t.object, nullptr);
        // Emptied for each building, so the comparison also fails if a tap opens a second screen
        // or none.
        recordingScreens.opened.clear();
        platform::PointerInput::Current().Tap(ScreenOf(*t.object));
        Step();
        EXPECT_EQ(recordingScreens.opened, std::vector<std::string>{t.opens});
    }
}

TEST_F(SelectSystemOnTheMapTest, ATapOnADroneCatchesIt) {
    // Forty frames are about 0.67 s.
    Step(40);  // the black drone comes after 0.5 s
    ASSERT_EQ(droneSystem.activeDrones().size(), 1u);
    DroneController* drone = droneSystem.activeDrones().front().Get();
    // The drone's place on screen is read right at the tap, after the frames above have run, so
    // the tap lands where the drone is now.
    platform::PointerInput::Current().Tap(ScreenOf(*drone->gameObject()));
    Step();
    // A caught drone is marked as processed within the same frame, and its sound is heard exactly
    // once.
    EXPECT_TRUE(drone->processed());
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "drone_tap 0"), 1);
}

}  // namespace
