// A new player from the first start to the first prestige, with every
// tutorial of the game scene on: a player who does what each tutorial asks
// (taps the dialog, the one button the input filter lets through, the map
// object the selection accepts, buys in the screens it opens) plays the main
// tutorial, grows the farm, meets the evolution tutorial when the next fruit
// is affordable, evolves, and, once the lifetime earnings are worth three
// infinity seeds, the prestige tutorial, which leads to the prestige and its
// end-of-prestige scene; the tutorial's extra seeds come with that prestige.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ShippedGame.h"
#include "TestSupport.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuProvider.h"
#include "screens/tutorial/QuorvantaTutorialController.h"
#include "server/account/UserModel.h"
#include "world/characters/CharacterController.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"
#include "services/tutorial/TutorialSteps.h"

namespace {

using apptest::GameStart;

using MapKind = quorvanta::SelectController::eType;

// The screens a player buys in and closes again.
constexpr const char* kFollowerShops[] = {"ResearchPopup", "CropPopup", "ShippingDepotPopup"};

// A player who follows whatever the running tutorial asks, one move at a time.
class TutorialFollower {
public:
    explicit TutorialFollower(GameStart& game) : game_(game), driver_(game.engine(), apptest::kFrame) {}

    // One move, then `seconds` of play.
    void Move(double seconds = 0.1) {
        MoveOnce();
        game_.Step(seconds);
    }
    // Moves until `done`, at most `seconds` of game time; whether it held.
    bool MoveUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            Move();
        }
        return done();
    }
    // Opens a shop on the map or the HUD, buys what the money reaches and closes it.
    void Shop(const std::string& hudButton, MapKind mapObject) {
        if (!hudButton.empty())
            TapVisible(hudButton);
        else
            TapMap(mapObject);
        game_.Step(0.5);
        for (int i = 0; i < 40 && OpenShop(); ++i) Move(0.05);
    }
    // A tap on the first farm's tab of the HUD (its evolution screen).
    void OpenFruits() { TapPath("MainMenu/Farms/Tab0/Button"); }
    bool Visible(const std::string& path) { return driver_.IsVisible(path); }
    void TapPath(const std::string& path) {
        GameStart::TapOn(driver_.Find(path));
        game_.Step(0.2);
    }

    int dialogTaps = 0, filteredTaps = 0, mapTaps = 0, shopTaps = 0;

private:
    void MoveOnce() {
        if (presentation::BasicMenu* shop = OpenShop()) {
            BuyOrClose(*shop);
            return;
        }
        if (auto* label = Menu("LabelPopup"); label && label->isVisible()) {
            TapPath("LabelPopup/AcceptButton");
            return;
        }
        if (auto* back = Menu("WelcomeBackPopup"); back && back->isVisible()) {
            TapPath("WelcomeBackPopup/Panel/ContinueButton");
            return;
        }
        auto input = game_.boot().container().Resolve<presentation::FilteredInputModule>();
        if (input->clickableObject && *input->clickableObject != services::FilterInput::kNoObject &&
            TapVisible(*input->clickableObject)) {
            ++filteredTaps;
            return;
        }
        const MapKind filter = game_.Selection().filterType();
        if (filter != MapKind::NONE && filter != MapKind::INVALID && TapMap(filter)) return;
        if (driver_.IsVisible("TutorialDialogMenu/Box")) {
            GameStart::TapOn(driver_.Find("TutorialDialogMenu/Box"));
            ++dialogTaps;
            return;
        }
        TapMap(MapKind::CONVEYOR_BELT);
    }

    presentation::BasicMenu* Menu(const char* name) {
        return game_.SceneContainer().Resolve<presentation::MenuProvider>()->GetMenuNow<presentation::BasicMenu>(name);
    }
    presentation::BasicMenu* OpenShop() {
        for (const char* name : kFollowerShops)
            if (auto* menu = Menu(name); menu && menu->isVisible()) return menu;
        return nullptr;
    }
    // An upgrade the money reaches (each a few times a visit at most), else the close button.
    void BuyOrClose(presentation::BasicMenu& shop) {
        const std::string name = shop.gameObject()->name();
        for (auto* rect : game_.engine().FindObjectsOfType<platform::RectTransform>()) {
            platform::GameObject* o = rect->gameObject();
            if (o->name() != "UpgradeButton" || !IsUnder(*o, *shop.gameObject()) || !driver_.IsVisible(PathOf(*o)) ||
                visit_[o] >= 3)
                continue;
            ++visit_[o];
            GameStart::TapOn(o);
            ++shopTaps;
            return;
        }
        visit_.clear();
        TapPath(name + "/Panel/CloseButton");
    }
    // A tap at the centre of the visible object of that name; false when none shows.
    bool TapVisible(const std::string& name) {
        for (auto* rect : game_.engine().FindObjectsOfType<platform::RectTransform>()) {
            platform::GameObject* o = rect->gameObject();
            if (o->name() == name && driver_.IsVisible(PathOf(*o))) return GameStart::TapOn(o);
        }
        return false;
    }
    // A tap on the first farm's map object of that type where the selection decides, as the touch selection does.
    bool TapMap(MapKind type) {
        for (auto* selectable : game_.engine().FindObjectsOfType<quorvanta::SelectController>())
            if (selectable->type == type && selectable->farmTypeIndex == 0 &&
                selectable->gameObject()->activeInHierarchy()) {
                if (!game_.Selection().IsValidSelectController(*selectable)) return false;
                game_.Selection().ClickSelectController(*selectable);
                ++mapTaps;
                return true;
            }
        return false;
    }
    static bool IsUnder(const platform::GameObject& o, const platform::GameObject& root) {
        for (const platform::GameObject* p = &o; p; p = p->parent())
            if (p == &root) return true;
        return false;
    }
    static std::string PathOf(const platform::GameObject& o) {
        std::string path = o.name();
        for (const platform::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }

    GameStart& game_;
    platform::UiTestDriver driver_;
    std::map<const platform::GameObject*, int> visit_;
};

class ShippedProgressionTutorialsTest : public apptest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
    }
    static quorvanta::QuorvantaTutorialController& Tutorial(GameStart& game, const char* object) {
        return *game.engine().Find(object)->GetComponent<quorvanta::QuorvantaTutorialController>();
    }
    static int Progress(GameStart& game, const std::string& id) {
        return game.Controller()->model->GetTutorialProgress("tutorial_" + id);
    }
    static server::UserModel& Account(GameStart& game) {
        return *game.boot().container().Resolve<server::UserModel>("localplayer");
    }
    // Plays for up to `seconds` until `done`: a round of the shops every ten
    // seconds, and whatever the tutorials ask in between.
    static bool Grow(TutorialFollower& player, const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 10) {
            if (done()) return true;
            player.Shop("Research", MapKind::NONE);
            player.Shop("", MapKind::KITCHEN);
            player.Shop("", MapKind::SHIPPING_DEPOT);
            for (int i = 0; i < 50 && !done(); ++i) player.Move(0.2);
        }
        return done();
    }
};

TEST_F(ShippedProgressionTutorialsTest, ANewPlayerMeetsTheEvolutionAndPrestigeTutorialsOnTheWayToTheFirstPrestige) {
    int64_t now = kServerStart;
    {
        auto game = StartPlaying(true);
        TutorialFollower player(*game);
        auto& main = Tutorial(*game, "MainTutorial");
        auto& evolve = Tutorial(*game, "EvolveTutorial");
        quorvanta::GameController* controller = game->Controller();
        EXPECT_EQ(controller->evolveTutorial, &evolve);
        EXPECT_EQ(controller->prestigeTutorial, &Tutorial(*game, "PrestigeTutorial"));
        EXPECT_EQ(controller->endPrestigeTutorial, &Tutorial(*game, "EndPrestigeTutorial"));

        // The main tutorial, as it asks.
        ASSERT_TRUE(main.isRunning) << LogTail();
        ASSERT_TRUE(player.MoveUntil([&] { return !main.isRunning; }, 1500)) << main.fsm->fsm().activeStateName();
        EXPECT_EQ(Progress(*game, "Main"), 100000);

        // The farm grows; a look at the fruits once the next one can be revealed.
        const quorvanta::FarmModel& farm = *game->Farms().GetModel(0);
        ASSERT_TRUE(Grow(player, [&] { return game->Money() >= 150; }, 3000));
        EXPECT_FALSE(evolve.isRunning) << "not before the next fruit has been seen";
        player.OpenFruits();
        ASSERT_TRUE(player.Visible("EvolutionPopup/Panel"));
        game->Step(0.2);
        EXPECT_EQ(farm.fruitLevelDiscovered, 1);
        player.TapPath("EvolutionPopup/Panel/CloseButton");
        game->Step(0.5);

        // The evolution tutorial starts by itself once the next fruit is
        // affordable and no screen is open, and leads through the evolution.
        ASSERT_TRUE(Grow(player, [&] { return evolve.isRunning; }, 3000)) << game->Money();
        EXPECT_GE(game->Money(), 300);
        EXPECT_EQ(Account(*game).currentTutorialId, "Evolve");
        ASSERT_TRUE(player.MoveUntil([&] { return !evolve.isRunning; }, 60)) << evolve.fsm->fsm().activeStateName();
        EXPECT_EQ(farm.dynamicModel->level, 1) << "evolved to the second fruit";
        EXPECT_EQ(Progress(*game, "Evolve"), 100000);
        EXPECT_FALSE(Account(*game).isTutorialRunning);
        EXPECT_FALSE(evolve.CanBeEnabled());
        EXPECT_FALSE(Tutorial(*game, "PrestigeTutorial").isRunning);

        // Before the lifetime earnings are worth the tutorial's seeds, the prestige screen is locked.
        player.TapPath("MainMenu/BottomBar/Prestige");
        game->Step(0.3);
        ASSERT_TRUE(player.Visible("PrestigePopup/Panel"));
        EXPECT_TRUE(player.Visible("PrestigePopup/Panel/Goal")) << "the goal of the prestige tutorial shows";
        EXPECT_FALSE(player.Visible("PrestigePopup/Panel/Unlocked/PrestigeButton"));
        player.TapPath("PrestigePopup/Panel/CloseButton");
        game->Step(0.5);

        // The farm grows again before the player leaves it.
        ASSERT_TRUE(Grow(player, [&] { return controller->model->moneyEarnings >= 15; }, 1200))
            << controller->model->moneyEarnings;
        ASSERT_TRUE(game->Quit());
    }

    // An hour away at a time: each start pays what the silos held, until the
    // lifetime earnings are worth the seeds the prestige tutorial waits for.
    std::unique_ptr<GameStart> game;
    for (int away = 0; away < 8; ++away) {
        game.reset();
        FixServerClock(now += 3600);
        deviceClock.AdvanceSeconds(3600);
        game = StartPlaying(true);
        TutorialFollower player(*game);
        auto& prestige = Tutorial(*game, "PrestigeTutorial");
        if (player.MoveUntil([&] { return prestige.isRunning; }, 5)) break;
        ASSERT_LT(game->Farms().GetPrestigeEarned(), 3) << "earned enough, yet no prestige tutorial";
        ASSERT_TRUE(game->Quit());
    }
    ASSERT_TRUE(game);
    auto& prestige = Tutorial(*game, "PrestigeTutorial");
    auto& endPrestige = Tutorial(*game, "EndPrestigeTutorial");
    ASSERT_TRUE(prestige.isRunning) << game->Controller()->model->totalMoneyEarned;
    EXPECT_EQ(Account(*game).currentTutorialId, "Prestige");
    const double earned = game->Farms().GetPrestigeEarned();
    EXPECT_GE(earned, 3);
    EXPECT_EQ(game->Controller()->model->infinitySeeds, 0);

    // The prestige tutorial leads through the prestige; the end-of-prestige
    // scene plays inside the prestige's transition.
    TutorialFollower player(*game);
    bool endPrestigeRan = false;
    ASSERT_TRUE(player.MoveUntil(
        [&] {
            endPrestigeRan = endPrestigeRan || endPrestige.isRunning;
            return !prestige.isRunning;
        },
        120))
        << prestige.fsm->fsm().activeStateName() << " " << endPrestige.fsm->fsm().activeStateName();
    quorvanta::GameController* controller = game->Controller();
    EXPECT_TRUE(endPrestigeRan);
    EXPECT_FALSE(endPrestige.isRunning);
    EXPECT_EQ(controller->model->prestigeDoneCount, 1);
    EXPECT_DOUBLE_EQ(controller->model->infinitySeeds, earned + 5) << "the tutorial's extra seeds";
    EXPECT_EQ(Progress(*game, "Prestige"), 100000);
    EXPECT_EQ(Progress(*game, "EndPrestige"), 100000);
    EXPECT_FALSE(Account(*game).isTutorialRunning);
    game->Step(5);
    EXPECT_TRUE(controller->isEnabled) << "the prestige's transition is over";
    EXPECT_EQ(controller->model->totalMoneyEarned, 0);
    EXPECT_EQ(game->Farms().GetModel(0)->dynamicModel->level, 0);

    // The map after it: the farm's own mayor walks it again, the scene's mayors are gone.
    const quorvanta::MapController& map = *endPrestige.mapSystem->mapController;
    EXPECT_EQ(map.mayorTutorialTransform->childCount(), 0u);
    EXPECT_EQ(map.mayorTutorialPrestigeTransform->childCount(), 0u);
    auto* mayor = endPrestige.characterSystem->Workers(*game->Farms().GetModel(0)).mayor.Get();
    ASSERT_NE(mayor, nullptr);
    EXPECT_TRUE(mayor->gameObject()->activeInHierarchy());
    EXPECT_NE(game->Belt(), nullptr) << "the farm's belt is back on the map";
    ASSERT_GE(map.stargateTransform->childCount(), 1u);
    EXPECT_EQ(map.stargateTransform->GetChild(0)->name(), "FX_IdlePortal") << "the portal glows from now on";
}

}  // namespace
