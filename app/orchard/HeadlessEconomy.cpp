/*
 * Plays the farm economy without the app's usual services by giving the real game controller and
 * farm system small local collaborators for time, events, saves and quests. Start fills the static
 * data, picks the save, wires the collaborators and enables the controller. From then on the
 * engine's frames drive the controller and a counter of sold products on the same object. Summary
 * and WriteSave read the controller's live model, so they belong after a Start that returned true.
 */
#include "HeadlessEconomy.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "data/QuestRecords.h"
#include "game/SaveSystem.h"
#include "platform/AtomicFile.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/CultureInfo.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/WallClock.h"

namespace orchard {

using namespace quorvanta;

// Server time: the wall clock at start plus the game time played since.
class HeadlessEconomy::ServerClock : public kernel::ITimeProvider {
public:
    // The wall clock is read once, here; a later change of the machine's clock does not reach the
    // game.
    explicit ServerClock(platform::Engine& engine)
        : engine_(engine), start_(platform::WallClock::Get().UnixSeconds()) {}
    // Whole seconds only: with a start of 1000 and 2.9 seconds played this gives 1002. A run
    // stepped faster than real time moves this clock just as fast.
    int32_t Time() const override { return static_cast<int32_t>(start_ + static_cast<int64_t>(engine_.time())); }

private:
    platform::Engine& engine_;
    int64_t start_;
};

// Normal play only: no event runs; the medals of the save give their bonus.
class HeadlessEconomy::NormalMode : public IIdleEventSystem {
public:
    // Keeps a reference, so the static data must outlive this object; HeadlessEconomy declares
    // data_ before events_, which gives that order.
    explicit NormalMode(const GameStaticModel& data) : data_(data) {}
    void Initialize() override {}
    void SetGameController(GameController*) override {}
    SaveType GetCurrentMode() override { return SaveType::Normal; }
    bool IsIdleEventModeActive() const override { return false; }
    std::string GetCurrentEventFarmId() override { return ""; }
    // The medals are derived from the levels in the save and replace what the model held, so the
    // bonus below depends on this having run.
    void AddMedalsIntoGameModel(GameModel& model, const SaveModel& save) override {
        model.medals = MedalsAtLevels(data_.medals, save.medalsLevel.get());
    }
    float GetMedalBonus(const GameModel& model, ResearchStaticModel::eResearchType type) const override {
        return SumMedalBonus(model.medals, type);
    }
    bool ShouldCheckIdleEventRewards() const override { return false; }
    void SetShouldCheckIdleEventRewards(bool) override {}
    std::shared_ptr<IdleEventRewardStaticModel> GetRewardReadyToBeClaimed(double) override { return nullptr; }

private:
    const GameStaticModel& data_;
};

// The save read from the file is the slot's local save; the run writes it back at its end.
class HeadlessEconomy::FileSave : public IGameSaveSystem {
public:
    // Start fills this before it hands the save system to the controller. LoadLocalSave shares the
    // same object and makes no copy.
    std::shared_ptr<SaveModel> local;
    std::shared_ptr<SaveModel> GetLastSaveModel(SaveType) override { return nullptr; }
    std::shared_ptr<SaveModel> LoadLocalSave(SaveType) override { return local; }
    bool IsRemoteSaveBetter(const SaveModel*, const SaveModel*) override { return false; }
    void LoadCommonData(SaveModel&) override {}
    int LoadLastIdleEventCreation() override { return 0; }
    void SaveLastIdleEventCreation(int) override {}
    // Save points during the run leave the file alone; WriteSave is what writes it.
    void Save() override {}
    void SetReferences(GameController*, FarmSystem*, IIdleEventSystem*) override {}
};

// The game data's quest groups with their templates' quests, in their order,
// as the server would hand them to a new player.
class HeadlessEconomy::TemplateQuestGroups : public IQuestGroups {
public:
    class Quest : public IGameQuest {
    public:
        // Holds its own copy of the record, and answers both Id and TemplateId with the record's
        // id.
        explicit Quest(corebase::QuestStaticModel t) : t_(std::move(t)) {}
        const std::string& Id() const override { return t_.id; }
        const std::string& TemplateId() const override { return t_.id; }
        const std::vector<std::string>& GoalParameter() const override { return t_.goal_parameter; }
        const std::vector<double>& LocalGoalValues() const override { return t_.local_goal_values; }
        int GroupId() const override { return t_.group_id; }
        int GroupTier() const override { return t_.group_tier; }

    private:
        corebase::QuestStaticModel t_;
    };

    class Group : public IGameQuestGroup {
    public:
        // The vector keeps the order of the group's quests, which the map, sorted by id, would
        // lose.
        std::vector<std::string> ids;
        std::map<std::string, std::shared_ptr<IGameQuest>> quests;
        int active = 0;
        const std::vector<std::string>& QuestIds() const override { return ids; }
        std::shared_ptr<IGameQuest> FindQuest(const std::string& id) const override {
            auto it = quests.find(id);
            return it == quests.end() ? nullptr : it->second;
        }
        int ActiveQuests() const override { return active; }
    };

    // The groups of the static data, with the quests of each that the data holds.
    void Read(const GameStaticModel& data) {
        // Reading again replaces the earlier groups instead of adding to them.
        groups_.clear();
        for (const auto& [id, t] : data.questGroups) {
            if (!t) continue;
            auto group = std::make_shared<Group>();
            group->active = t->active_quests;
            for (const auto& questId : t->quests) {
                // An id without a record is left out of both the list and the map, so each listed
                // id can be found. The active count stays as the data gives it: a group of three
                // quests with one missing lists two but keeps its count.
                auto quest = corebase::FindRecord(data.quests, questId);
                if (!quest) continue;
                group->ids.push_back(questId);
                group->quests[questId] = std::make_shared<Quest>(*quest);
            }
            groups_[id] = group;
        }
    }
    std::shared_ptr<IGameQuestGroup> Find(const std::string& id) const override {
        auto it = groups_.find(id);
        return it == groups_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<IGameQuestGroup>> groups_;
};

// Counts each farm's products sold, as the frame counts them for the game.
class HeadlessEconomy::SoldCounter : public platform::Component {
public:
    // Not owned; the constructor sets it right after adding the component, before a frame can call
    // Update.
    FarmSystem* farms = nullptr;
    std::map<int, double> sold;
    void Update() override {
        const float dt = platform::Engine::Current().deltaTime();
        for (const auto& farm : farms->modelManager.models) {
            // A farm sells no more than it produces and no more than its weaker transport limit
            // carries. Producing 120 a second with limits of 100 and 80, a frame of 0.5 seconds
            // adds 80 * 0.5 = 40.
            const double transport = std::min(farm->vehicleCapacity, farm->truckFruitCapacity());
            sold[farm->id()] += std::min(farm->dynamicModel->fruitsProduced, transport) * dt;
        }
    }
};

namespace {

// The invariant culture keeps the summary's numbers in one form whatever the machine's language.
std::string Fixed(double value) {
    return platform::NumberFormat::Format(value, "F2", platform::CultureInfo::InvariantCulture().numberFormat);
}

}  // namespace

HeadlessEconomy::HeadlessEconomy(platform::Engine& engine, kernel::DiContainer& container)
    : engine_(engine),
      data_(container.Resolve<GameStaticModel>()),
      dynamicModel_(container.Resolve<GameDynamicModel>("localplayer")),
      clock_(std::make_unique<ServerClock>(engine)),
      events_(std::make_unique<NormalMode>(*data_)),
      saves_(std::make_unique<FileSave>()),
      questGroups_(std::make_unique<TemplateQuestGroups>()) {
    // The controller's object needs a scene to live in, so one is created when none is active; the
    // object then outlasts later scene loads.
    platform::Scene* scene = engine_.GetActiveScene();
    if (!scene) scene = engine_.CreateScene("Economy");
    object_ = scene->CreateRoot("GameController");
    engine_.DontDestroyOnLoad(object_);
    controller_ = object_->AddComponent<GameController>();
    counter_ = object_->AddComponent<SoldCounter>();
    // The counter points at a member of this object, which is one reason the class cannot be
    // copied.
    counter_->farms = &farmSystem_;
}

// The components hold raw pointers to members of this object, so they are destroyed here, while
// those members still exist. The check covers an object the engine has already destroyed.
HeadlessEconomy::~HeadlessEconomy() {
    if (object_ && object_->IsAlive()) engine_.DestroyImmediate(object_);
}

bool HeadlessEconomy::Start(const std::optional<std::string>& savePath) {
    auto bundle = platform::Content::ReadText(engine_.contentRoot(), "gamedata/GameData.json");
    if (!bundle) {
        platform::Log::Error("orchard: the game data content/gamedata/GameData.json is missing");
        return false;
    }
    // The data comes first: the quest groups are built from it and the save is parsed against it.
    if (!data_->Apply(json_, *bundle)) return false;
    questGroups_->Read(*data_);

    std::shared_ptr<SaveModel> save;
    // Only an absent file falls back to the starter save. One that exists but does not read stops
    // the start, so a damaged save is not quietly replaced by a new game.
    if (savePath && std::filesystem::exists(*savePath)) {
        auto text = platform::AtomicFile::ReadText(*savePath);
        // This text stands when the file gives no text at all; otherwise ParseSave can put its own
        // reason here.
        std::string problem = "it cannot be read";
        if (text) save = SaveSystem::ParseSave(json_, data_.get(), *text, &problem);
        if (!save) {
            platform::Log::Error("orchard: the save " + *savePath + " does not read: " + problem);
            return false;
        }
    } else {
        save = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Normal));
    }
    saves_->local = std::move(save);

    // The collaborators are passed as plain pointers; this object keeps ownership and must live as
    // long as the controller runs.
    FarmSystem::Collaborators farms;
    farms.gameController = controller_;
    farms.gameStaticModel = data_.get();
    farms.serverTime = clock_.get();
    farms.world = world_.world;
    farmSystem_.SetCollaborators(farms);
    GameController::Collaborators game;
    game.farmSystem = &farmSystem_;
    game.gameStaticModel = data_.get();
    game.gameDynamicModel = dynamicModel_.get();
    game.idleEventSystem = events_.get();
    game.saveSystem = saves_.get();
    game.serverTime = clock_.get();
    game.questGroups = questGroups_.get();
    game.world = world_.world;
    game.characterSystem = world_.characters;
    // Setup comes before Enable, so the controller has its collaborators when the game begins.
    controller_->Setup(game);
    controller_->Enable();
    return true;
}

std::string HeadlessEconomy::Summary() const {
    const GameModel& model = *controller_->model;
    std::string text = "orchard: money " + Fixed(model.currentMoney) + ", earnings " + Fixed(model.moneyEarnings) +
                       "/s, products sold " + Fixed(model.totalProductSold);
    for (const auto& farm : farmSystem_.modelManager.models) {
        // A farm has no entry until a frame has counted it, for example when no frame has run yet;
        // it is then shown with 0.00 sold.
        auto it = counter_->sold.find(farm->id());
        text += "; farm " + std::to_string(farm->id()) + " " + farm->templateId() + ": " + Fixed(farm->plants()) +
                " plants, " + Fixed(it == counter_->sold.end() ? 0 : it->second) + " products sold in this run";
    }
    return text;
}

bool HeadlessEconomy::WriteSave(const std::string& path) {
    // The record is built from the running model and the farms, not from the save loaded at the
    // start, and is stamped with the run's own clock. After an hour of game time it carries the
    // start time plus 3600, however long the run really took.
    const SaveModel save = SaveSystem::BuildSaveModel(*controller_->model, farmSystem_, clock_->Time());
    return platform::AtomicFile::WriteText(path, json_.SerializeObject(save));
}

}  // namespace orchard
