// The evolution, prestige and ancient-seed sequences, step by step: what each
// does when, read from a log of the calls it makes (with the seconds since it
// began), and the game blocked while it runs.
#include "world/transitions/TransitionSequences.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "NoGameScreens.h"
#include "PresentationTestSupport.h"
#include "game/GameController.h"
#include "game/model/FarmModel.h"
#include "game/screens/IGameScreens.h"
#include "platform/graphics/Camera.h"
#include "platform/math/VectorMath.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/Screen.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/pools/SceneObjectPools.h"
#include "world/camera/CameraScalerUtil.h"

namespace {

using namespace quorvanta;

// Shared record that the fakes write into, so calls on the screens, world, sounds, selection
// filter and tutorial come out as one ordered list. `engine` must be set before the first Add,
// since each line reads the clock through it.
struct ActionLog {
    const platform::Engine* engine = nullptr;
    double start = 0;
    std::vector<std::string> lines;
    void Add(const std::string& what) {
        // The stamp is rounded to a tenth of a second, so expected lines tolerate a frame or so of
        // drift: a call at 7.017 s is logged as "7.0 ".
        char at[32];
        std::snprintf(at, sizeof at, "%.1f ", engine->time() - start);
        lines.push_back(at + what);
    }
};

// Logs what the sequences do with one of the three loading screens.
template <class Screen>
struct FakeLoadingScreen : Screen {
    ActionLog* log;
    std::string name;
    // -1 marks a value that was never set, which keeps it apart from the 0 that the earned count
    // ends on.
    double total = -1, earned = -1;
    bool shown = false;
    FakeLoadingScreen(ActionLog* l, std::string n) : log(l), name(std::move(n)) {}
    void Show() override {
        // Only the evolution screen is asked for its farm. The discarded branch isn't instantiated
        // for the other screen types, so they need no farmModel member. The farm is logged before
        // the show line, which proves it was assigned before Show was called.
        if constexpr (std::is_same_v<Screen, IEvolutionLoadingScreen>)
            if (this->farmModel) log->Add(name + " farm " + std::to_string(this->farmModel->id()));
        shown = true;
        log->Add(name + " show");
    }
    void Hide() override {
        shown = false;
        log->Add(name + " hide");
    }
};

// Adds the seed counters shared by the prestige and ancient-seed screens. The two setters store
// their value without logging it, because the count-up changes the numbers as it goes and would
// fill the log; tests read `total` and `earned` instead.
template <class Screen>
struct FakeSeedsScreen : FakeLoadingScreen<Screen> {
    using FakeLoadingScreen<Screen>::FakeLoadingScreen;
    void SetTotalSeeds(double seeds) override { this->total = seeds; }
    void SetSeedsEarned(double seeds) override { this->earned = seeds; }
    void ShowUiCanvasGroup() override { this->log->Add(this->name + " seed panel"); }
};

struct FakePrestigeScreen : FakeSeedsScreen<IPrestigeLoadingScreen> {
    using FakeSeedsScreen::FakeSeedsScreen;
    void SetBackgroundColor(const platform::Color& c) override {
        // Any colour other than white is logged as black.
        log->Add(name + (c == platform::Color::White() ? " white" : " black"));
    }
};

struct FakeMenu : IMainMenu {
    struct Bar : IPlantBarWidget {
        ActionLog* log = nullptr;
        int typeIndex = 0;
        void PlayAddPlantsFx() override {}
        void SetFarmModel(FarmModel&) override { log->Add("plant bar " + std::to_string(typeIndex)); }
    };
    ActionLog* log;
    Bar bars[4];
    explicit FakeMenu(ActionLog* l) : log(l) {
        // The bars are default-constructed with a null log, so each gets its log and index here
        // before anything can call SetFarmModel. The comma joins both assignments into the single
        // loop body.
        for (int i = 0; i < 4; ++i) bars[i].log = l, bars[i].typeIndex = i;
    }
    void RefreshQuestButton() override {}
    void RefreshNewQuestButton() override {}
    void SetIdleEventButtons() override { log->Add("live-event buttons"); }
    IPlantBarWidget* GetPlantBarWidget(int typeIndex) override {
        // Indexes outside 0 to 3 give null rather than reading past the array.
        return typeIndex >= 0 && typeIndex < 4 ? &bars[typeIndex] : nullptr;
    }
    IBirdGiftWidget* GetBirdGiftWidget() override { return nullptr; }
    void OnQuestButtonClick() override {}
    void OnIdleEventButtonClick() override {}
};

// Hands out one fixed set of fake screens, all writing to the same log, so a test can both check
// the order of calls and look at a screen's state while a sequence is running.
struct FakeScreens : testsupport::NoGameScreens {
    FakeLoadingScreen<IEvolutionLoadingScreen> evolution;
    FakePrestigeScreen prestige;
    FakeSeedsScreen<IArcaneLoadingScreen> arcane;
    FakeMenu menu;
    explicit FakeScreens(ActionLog* l)
        : evolution(l, "EvolutionLoadingScreen"), prestige(l, "PrestigeLoadingScreen"),
          arcane(l, "ArcaneLoadingScreen"), menu(l) {}
    IMainMenu* GetMainMenu() override { return &menu; }
    IEvolutionLoadingScreen* GetEvolutionLoadingScreen() override { return &evolution; }
    IPrestigeLoadingScreen* GetPrestigeLoadingScreen() override { return &prestige; }
    IArcaneLoadingScreen* GetArcaneLoadingScreen() override { return &arcane; }
};

// Stands in for the map. `belt` and `scaler` stay null until SetUp fills them from the loaded
// scene, and every farm index gets the same belt.
struct FakeWorld : ITransitionWorld {
    ActionLog* log;
    platform::GameObject* belt = nullptr;
    CameraScalerUtil* scaler = nullptr;
    explicit FakeWorld(ActionLog* l) : log(l) {}
    void ClearMap() override { log->Add("clear map"); }
    void RefreshMap() override { log->Add("refresh map"); }
    platform::GameObject* FarmBelt(int) override { return belt; }
    CameraScalerUtil* CameraScaler() override { return scaler; }
};

// `muted` is real state, not just a log entry: a sequence that asks IsMusicMuted sees the effect
// of its own earlier MuteMusic, and a test can set the flag beforehand to play a player who had
// turned the music off.
struct FakeSounds : ITransitionSounds {
    ActionLog* log;
    bool muted = false;
    explicit FakeSounds(ActionLog* l) : log(l) {}
    bool IsMusicMuted() const override { return muted; }
    void MuteMusic() override {
        muted = true;
        log->Add("mute music");
    }
    void UnmuteMusic() override {
        muted = false;
        log->Add("unmute music");
    }
    void PlayUISound(const std::string& name) override { log->Add("sound " + name); }
};

struct FakeSelection : ISelectionFilter {
    ActionLog* log;
    explicit FakeSelection(ActionLog* l) : log(l) {}
    void Filter(int type, int slot) override { log->Add("filter " + std::to_string(type) + " " + std::to_string(slot)); }
    void Unfilter() override { log->Add("unfilter"); }
};

// Enable only logs; it doesn't make the tutorial run. A test does that by setting `runningFrames`,
// which RunToEnd counts down by one per frame. Plain Step calls leave the count alone, so the
// tutorial would then stay running.
struct FakeTutorial : IQuorvantaTutorialController {
    ActionLog* log;
    int runningFrames = 0;
    explicit FakeTutorial(ActionLog* l) : log(l) {}
    bool CanBeEnabled() override { return true; }
    void Enable(bool forced) override { log->Add(std::string("end-of-prestige tutorial") + (forced ? " forced" : "")); }
    bool IsRunning() const override { return runningFrames > 0; }
    bool IsTutorialCompleted() const override { return false; }
};

// The effect loops and doesn't play on awake, so it is seen playing only once something has
// started it, and it doesn't run out by itself: when a test finds it no longer playing, something
// ended it.
std::string Effect(const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "ParticleSystem", "loop": true, "playOnAwake": false}]})";
}

// Builds the scene with two pools, one for world effects and one for widget effects, whose entries
// point at templates by path under "T". That parent is inactive, so the templates themselves never
// count as active in Playing.
std::string Scene() {
    std::string templates;
    for (const char* n : {"FX_ChargeEvolution", "FX_EvolutionFarmExplosion", "FX_Galaxy", "FX_PortalPrestige",
                          "FX_TransferPrestige", "FX_TotalInfinity", "FX_GoldenHole", "FX_ArcaneSeed", "FX_ArcaneEnd"})
        templates += (templates.empty() ? "" : ",") + Effect(n);
    // Turns names into a JSON array of template references. For example, FX_ArcaneSeed and
    // FX_ArcaneEnd become two objects whose objectTemplate values are T/FX_ArcaneSeed and
    // T/FX_ArcaneEnd, with a comma before every entry but the first.
    auto list = [](std::vector<const char*> names) {
        std::string out;
        for (auto* n : names) out += std::string(out.empty() ? "" : ",") + R"({"objectTemplate": "T/)" + n + R"("})";
        return "[" + out + "]";
    };
    return R"({"objects": [
      {"name": "World", "components": [{"type": "WorldObjectPool", "pooledTemplateModels": )" +
           list({"FX_ChargeEvolution", "FX_EvolutionFarmExplosion"}) + R"(}]},
      {"name": "Widgets", "components": [{"type": "WidgetPool", "pooledTemplateModels": )" +
           list({"FX_Galaxy", "FX_PortalPrestige", "FX_TransferPrestige", "FX_TotalInfinity", "FX_GoldenHole",
                 "FX_ArcaneSeed", "FX_ArcaneEnd"}) +
           R"(}]},
      {"name": "Belt", "position": [10, 0, 5], "eulerAngles": [0, 90, 0]},
      {"name": "T", "active": false, "children": [)" +
           templates + R"(]}]})";
}

class TransitionSequencesTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        platform::Screen::Current().SetSize(1080, 1920);
        Load(Scene());
        log.engine = &engine;
        auto* root = engine.Find("World");
        game = root->AddComponent<GameController>();
        GameController::Collaborators collaborators;
        // The controller gets the address of `sequences` before that object is set up, because its
        // Setup further down needs the controller in turn.
        collaborators.transitions = &sequences;
        game->Setup(collaborators);
        game->isEnabled = true;
        game->endPrestigeTutorial = &tutorial;
        input = root->AddComponent<presentation::FilteredInputModule>();
        auto* cameraObject = root->CreateChild("MapCamera");
        cameraObject->AddComponent<platform::Camera>();
        scaler = cameraObject->AddComponent<CameraScalerUtil>();
        scaler->camera = cameraObject->GetComponent<platform::Camera>();
        scaler->RefreshFieldOfView();
        world.belt = engine.Find("Belt");
        world.scaler = scaler;
        Step();
        sequences.Setup({game, &sounds, input, &selection, WorldObjectPool::instance(), WidgetPool::instance(), &screens,
                         &world});
        auto farmTemplate = std::make_shared<FarmStaticModel>();
        farmTemplate->type_index = 2;
        auto record = std::make_shared<FarmDynamicModel>();
        record->id = 2;
        // Starts above zero so that the evolution test can see the level drop to 0.
        record->extractorLevel = 5;
        farm = std::make_unique<FarmModel>(record, farmTemplate);
    }
    // The clock is zeroed before the routine starts, because its first part runs inside
    // StartRoutine: tests check the blocked game straight after Run, without a step, and those
    // calls must read 0.0. Earlier log lines are kept.
    void Run(platform::Routine routine) {
        log.start = engine.time();
        handle = game->StartRoutine(std::move(routine));
    }
    // Steps until the sequence ends (at most `seconds`).
    void RunToEnd(double seconds = 20) {
        // At 60 frames a second the default limit is 1200 frames. Reaching it isn't reported here;
        // the checks that follow have to notice an unfinished sequence. The tutorial count drops
        // before each step, so a count of 120 reaches 0 just before the 120th step.
        for (int i = 0; i < seconds * 60 && handle.IsRunning(); ++i) {
            if (tutorial.runningFrames > 0) --tutorial.runningFrames;
            Step();
        }
    }
    void ExpectBlocked() {
        EXPECT_FALSE(game->isEnabled);
        EXPECT_EQ(input->clickableObject, std::optional<std::string>(TransitionSequences::kNoObject));
        EXPECT_TRUE(sounds.muted);
    }
    // Music is left out, since whether it should be on again depends on how it was before the
    // sequence; tests check it through the log or the `muted` flag.
    void ExpectGivenBack() {
        EXPECT_TRUE(game->isEnabled);
        EXPECT_FALSE(input->clickableObject.has_value());
        EXPECT_FALSE(sequences.blocked());
    }
    bool Playing(const std::string& name) {
        for (auto* fx : engine.FindObjectsOfType<platform::ParticleSystem>())
            if (fx->gameObject()->name() == name && fx->gameObject()->activeInHierarchy() && fx->isPlaying())
                return true;
        return false;
    }

    // Declared first and so destroyed last, which keeps the log alive for as long as the fakes
    // that hold a pointer to it.
    ActionLog log;
    FakeScreens screens{&log};
    FakeWorld world{&log};
    FakeSounds sounds{&log};
    FakeSelection selection{&log};
    FakeTutorial tutorial{&log};
    TransitionSequences sequences;
    GameController* game = nullptr;
    presentation::FilteredInputModule* input = nullptr;
    CameraScalerUtil* scaler = nullptr;
    std::unique_ptr<FarmModel> farm;
    platform::RoutineHandle handle;
};

TEST_F(TransitionSequencesTest, EvolutionChargesTheBeltRebuildsTheMapAndGivesTheGameBack) {
    Run(sequences.DoShowEvolutionLoading(*farm));
    EXPECT_EQ(farm->dynamicModel->extractorLevel, 0);
    ExpectBlocked();
    // Frame 40 is about 0.67 s, just after the animation sound at 0.5 s.
    Step(40);
    // The charge effect sits on the belt, 2.8 back along its forward axis (the belt faces +x).
    platform::GameObject* charge = world.belt->FindChild("FX_ChargeEvolution");
    ASSERT_NE(charge, nullptr);
    EXPECT_TRUE(Playing("FX_ChargeEvolution"));
    platform::Vector3 at = platform::WorldPosition(*charge);
    EXPECT_NEAR(at.x, 10 - 2.8f, 1e-3);
    EXPECT_NEAR(at.z, 5, 1e-3);
    // Now at frame 270, or 4.5 s: the camera has zoomed in below its normal 25 and the explosion
    // has replaced the charge, but the loading screen, due at 5.7 s, isn't up yet.
    Step(230);
    EXPECT_LT(scaler->camera->fieldOfView, 25);
    EXPECT_FALSE(Playing("FX_ChargeEvolution"));
    EXPECT_TRUE(Playing("FX_EvolutionFarmExplosion"));
    RunToEnd();
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "0.0 mute music", "0.0 filter 10 0", "0.5 sound ui_evolution_animation",
                             "5.7 EvolutionLoadingScreen farm 2", "5.7 EvolutionLoadingScreen show",
                             "5.7 sound ui_evolution_completed_jingle", "6.2 clear map", "6.2 refresh map",
                             "6.2 plant bar 2", "6.2 live-event buttons", "8.7 unfilter",
                             "8.7 EvolutionLoadingScreen hide", "8.7 unmute music"}));
    EXPECT_FLOAT_EQ(scaler->camera->fieldOfView, 25);  // zoomed back out at once
    ExpectGivenBack();
}

// The prestige rebuilds the world from the reset farms while its screen covers it.
TEST_F(TransitionSequencesTest, PrestigeWaitsForItsTutorialThenCountsTheSeedsUp) {
    tutorial.runningFrames = 0;
    // The arguments are the seeds earned and then the total held before: 40 and 100 must end as 0
    // and 140.
    Run(sequences.DoShowPrestigeLoading(40, 100));
    auto& screen = screens.prestige;
    EXPECT_EQ(screen.total, 100);
    EXPECT_EQ(screen.earned, 40);
    EXPECT_TRUE(Playing("FX_Galaxy"));
    ExpectBlocked();
    Step(61);
    EXPECT_TRUE(Playing("FX_PortalPrestige"));
    // Frame 421 is about 7.02 s, just past the moment the map is rebuilt and the tutorial enabled.
    Step(360);
    EXPECT_FALSE(Playing("FX_PortalPrestige"));
    EXPECT_FALSE(WidgetPool::instance()->IsUsed(engine.Find("FX_PortalPrestige"))) << "given back";
    // Set at about 7.02 s, the count runs out near 9.0 s, which is when the log shows the screen
    // coming back with its seed panel.
    tutorial.runningFrames = 120;  // the tutorial holds the seed count-up two seconds
    RunToEnd();
    EXPECT_EQ(screen.total, 140);
    EXPECT_EQ(screen.earned, 0);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"0.0 mute music", "0.0 filter 10 0", "0.0 sound ui_prestige_animation",
                                        "0.0 PrestigeLoadingScreen black", "0.0 PrestigeLoadingScreen show",
                                        "7.0 PrestigeLoadingScreen white", "7.0 clear map", "7.0 refresh map",
                                        "7.0 PrestigeLoadingScreen hide",
                                        "7.0 end-of-prestige tutorial forced", "7.5 PrestigeLoadingScreen black",
                                        "9.0 PrestigeLoadingScreen show", "9.0 PrestigeLoadingScreen seed panel",
                                        "10.0 sound ui_prestige_sum", "11.5 unfilter", "11.5 PrestigeLoadingScreen hide",
                                        "11.5 unmute music"}));
    EXPECT_FALSE(Playing("FX_Galaxy"));
    ExpectGivenBack();
}

TEST_F(TransitionSequencesTest, AncientSeedsPlayTheirEffectsAndCountUp) {
    Run(sequences.DoShowArcaneLoading(7, 3));
    auto& screen = screens.arcane;
    Step(125);
    EXPECT_TRUE(Playing("FX_GoldenHole"));
    EXPECT_TRUE(Playing("FX_ArcaneSeed"));
    Step(360);
    EXPECT_FALSE(Playing("FX_GoldenHole"));
    EXPECT_TRUE(Playing("FX_ArcaneEnd"));
    Step(90);  // half-way through the count-up
    EXPECT_GT(screen.total, 3);
    EXPECT_LT(screen.total, 10);
    // Seeds move from earned to total, so the sum stays at 7 + 3 = 10 at every point of the
    // count-up.
    EXPECT_DOUBLE_EQ(screen.total + screen.earned, 10);
    RunToEnd();
    EXPECT_EQ(screen.total, 10);
    EXPECT_EQ(screen.earned, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0.0 mute music", "0.0 filter 10 0", "0.0 sound ui_arcane_animation",
                                                   "0.0 ArcaneLoadingScreen show", "8.0 ArcaneLoadingScreen seed panel",
                                                   "9.0 sound ui_prestige_sum", "11.0 unfilter",
                                                   "11.0 ArcaneLoadingScreen hide", "11.0 unmute music"}));
    ExpectGivenBack();
}

TEST_F(TransitionSequencesTest, MusicThePlayerMutedStaysMuted) {
    // Set before Run, so the sequence finds the music already off. UnmuteMusic would clear the
    // flag, so its still being true at the end shows the player's choice was kept.
    sounds.muted = true;
    Run(sequences.DoShowArcaneLoading(1, 0));
    RunToEnd();
    EXPECT_TRUE(sounds.muted);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "11.0 unmute music"), 0);
}

TEST_F(TransitionSequencesTest, AStoppedSequenceLeavesTheGameBlockedAndTheNextOneRestoresTheMusic) {
    game->ShowPrestigeLoading(5, 1, false);
    Step(30);
    game->StopShowPrestigeLoading();
    // Ten more seconds pass to show that nothing gives the game back after a stop, however long
    // one waits.
    Step(600);
    ExpectBlocked();
    // No transition screen was given to the controller: run the next one here.
    Run(sequences.DoShowPrestigeLoading(5, 1));
    RunToEnd();
    ExpectGivenBack();
    EXPECT_FALSE(sounds.muted) << "the music was on before the first sequence";
}

}  // namespace
