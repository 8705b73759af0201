/*
 * Runs a game session from the choice of a save to the work of each frame. Inject collects the
 * collaborators and has to come before Enable, which starts the systems, picks the remote or local
 * save and turns it into a new GameModel and its farms through LoadSaveModel. Update then hands
 * the frame time to the systems and looks for event rewards until Disable ends the session.
 * Power-ups, silo times, research levels and away money all read or change that same model.
 * Collaborators are held as raw pointers and tested for null where they are used.
 */
#include "game/GameController.h"

#include <algorithm>

#include "game/DIGameProjectInstaller.h"
#include "game/IGameWorld.h"
#include "game/ITransitionSequences.h"
#include "game/audio/MusicSystem.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "game/notifications/BadgesDispatcher.h"
#include "game/quests/IGameQuests.h"
#include "game/save/IGameSaveSystem.h"
#include "game/save/SaveFields.h"
#include "game/screens/IGameScreens.h"
#include "kernel/di/DiContainer.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/core/DebugSwitches.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "services/analytics/AnalyticsStartup.h"

namespace quorvanta {

void GameController::Inject(kernel::DiContainer& container) {
    Collaborators g;
    // Resolve marks what the game needs, TryResolve what it can do without; an optional
    // collaborator that is not bound stays null.
    g.farmSystem = container.Resolve<FarmSystem>().get();
    g.gameStaticModel = container.Resolve<GameStaticModel>().get();
    g.gameDynamicModel = container.Resolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer).get();
    g.idleEventSystem = container.TryResolve<IIdleEventSystem>().get();
    g.saveSystem = container.TryResolve<IGameSaveSystem>().get();
    g.serverTime = container.TryResolve<kernel::ITimeProvider>().get();
    g.screens = container.Resolve<IGameScreens>().get();
    g.world = container.Resolve<IGameWorld>().get();
    g.characterSystem = container.Resolve<IGameFrameSystem>(kCharacterSystemId).get();
    g.droneSystem = container.Resolve<IGameFrameSystem>(kDroneSystemId).get();
    g.musicSystem = container.TryResolve<MusicSystem>().get();
    g.questGroups = container.TryResolve<IQuestGroups>().get();
    g.badges = container.TryResolve<BadgesDispatcher>().get();
    g.transitions = container.TryResolve<ITransitionSequences>().get();
    // A resume that restarts the game pays no away money: the new start does.
    if (auto restart = container.TryResolve<kernel::RestartManager>()) {
        // The lambda lives on in the collaborators, so it keeps a Ref and tests it at each call
        // before asking about a restart.
        platform::Ref<kernel::RestartManager> manager = restart.get();
        g.restartUnderWay = [manager] { return manager && manager->didRestart(); };
    }
    c_ = std::move(g);
}

void GameController::Enable() {
    services::SearchAdsWrapper::Initialize();
    isEnabled = true;
    isDebugPaused = false;
    // Comes before GetCurrentMode below, whose answer decides which save slot is loaded.
    if (c_.idleEventSystem) c_.idleEventSystem->Initialize();
    if (c_.questGroups) {
        questGroup = c_.questGroups->Find(LocalQuestModel::QUEST_GROUP);
        challengesGroup = c_.questGroups->Find(LocalQuestModel::CHALLENGE_GROUP);
    }
    hasMapController = c_.world && c_.world->FindMapController();
    mainMenu = c_.screens ? c_.screens->GetMainMenu() : nullptr;
    // The farm system is enabled before the save is loaded, because LoadFarms adds farms to it.
    // The characters and the map follow after LoadSaveModel, when those farms exist.
    if (c_.farmSystem) c_.farmSystem->Enable();
    if (c_.droneSystem) c_.droneSystem->Enable();
    if (c_.musicSystem) c_.musicSystem->Enable();

    // Without an event system the normal slot is used, and both saves are read for the same mode.
    const SaveType mode = c_.idleEventSystem ? c_.idleEventSystem->GetCurrentMode() : SaveType::Normal;
    std::shared_ptr<SaveModel> remote = c_.saveSystem ? c_.saveSystem->GetLastSaveModel(mode) : nullptr;
    std::shared_ptr<SaveModel> local = c_.saveSystem ? c_.saveSystem->LoadLocalSave(mode) : nullptr;
    std::shared_ptr<SaveModel> chosen = IsRemoteSaveBetter(remote.get(), local.get()) ? remote : local;
    // The comparison may have picked the side that is missing. With only a remote save and the
    // answer false, chosen is null here and becomes the remote save; it stays null only when both
    // are missing.
    if (!chosen) chosen = remote ? remote : local;
    if (!chosen) {
        platform::Log::Warning("#GameController# no save of the slot to load, starting from the starter save");
        chosen = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(mode));
    }
    LoadSaveModel(*chosen);

    if (c_.characterSystem) c_.characterSystem->Enable();
    if (c_.world) {
        c_.world->RefreshMap();
        c_.world->EnableSelection();
    }
    // The save system learns of the controller only now, when the model and the farms are in
    // place.
    if (c_.saveSystem) c_.saveSystem->SetReferences(this, c_.farmSystem, c_.idleEventSystem);
    if (c_.farmSystem) c_.farmSystem->UpdateTutorialStatus();
    if (c_.idleEventSystem) c_.idleEventSystem->SetGameController(this);
}

// The model is kept, so getters still answer from it afterwards; clearing isEnabled is what stops
// UpdateGame and the payment on resume.
void GameController::Disable() {
    if (c_.world) c_.world->ForgetMapController();
    hasMapController = false;
    mainMenu = nullptr;
    isEnabled = false;
    questGroup.reset();
    challengesGroup.reset();
    if (c_.screens) c_.screens->ClearInputAllowedObject();
    tutorialArrows.clear();
    if (c_.world) c_.world->DisableSelection();
    if (c_.farmSystem) c_.farmSystem->Disable();
    StopShowEvolutionLoading();
    StopShowPrestigeLoading();
    StopShowArcaneLoading();
}

void GameController::Deserialize(platform::SceneFields& fields) {
    // Looks up the tutorial on the referenced object and writes it through out into the
    // controller's member; a missing object, or one without a tutorial, stores null.
    auto tutorial = [&fields](const char* key, IQuorvantaTutorialController*& out) {
        fields.Object(key, [&out](platform::GameObject* o) {
            out = o ? o->GetComponent<IQuorvantaTutorialController>() : nullptr;
        });
    };
    tutorial("mainTutorial", mainTutorial);
    tutorial("evolveTutorial", evolveTutorial);
    tutorial("prestigeTutorial", prestigeTutorial);
    tutorial("endPrestigeTutorial", endPrestigeTutorial);
    greyscaleUiMaterial = fields.String("greyscaleUiMaterial", kGreyscaleUiMaterial);
}

const std::string& GameController::GreyscaleUiMaterial(const GameController* controller) {
    // Static because the function returns a reference, which would dangle if the fallback were an
    // ordinary local.
    static const std::string fallback = kGreyscaleUiMaterial;
    return controller ? controller->greyscaleUiMaterial : fallback;
}

// The switch receives the address of the flag, so flipping it takes effect at the next UpdateGame;
// Enable sets the flag back to false.
void GameController::Awake() { platform::DebugSwitches::Current().Add(this, kDebugPauseLabel, &isDebugPaused); }

void GameController::Update() { UpdateGame(platform::Engine::Current().deltaTime()); }

void GameController::UpdateGame(float deltaTime) {
    // A debug pause stops every system below as well as the reward check, while the session itself
    // stays enabled.
    if (!isEnabled || isDebugPaused) return;
    if (c_.farmSystem) c_.farmSystem->UpdateSystem(deltaTime);
    if (c_.characterSystem) c_.characterSystem->UpdateSystem(deltaTime);
    if (c_.droneSystem) c_.droneSystem->UpdateSystem(deltaTime);
    if (c_.musicSystem) c_.musicSystem->UpdateSystem(deltaTime);
    IIdleEventSystem* events = c_.idleEventSystem;
    if (events && model && events->ShouldCheckIdleEventRewards() && events->IsIdleEventModeActive()) {
        if (auto reward = events->GetRewardReadyToBeClaimed(model->totalProductSold)) {
            // Cleared before the popup appears, so the following frames do not fetch and show the
            // reward again while it is open.
            events->SetShouldCheckIdleEventRewards(false);
            if (IIdleEventNotificationPopup* popup = c_.screens ? c_.screens->GetIdleEventNotificationPopup() : nullptr) {
                popup->SetReward(std::move(reward));
                popup->Show();
            }
        }
    }
}

void GameController::OnApplicationPause(bool paused) {
    // Only a resume goes on from here; going to the background pays nothing.
    if (paused || !isEnabled || !model) return;
    // Both times are taken before the wait, so neither the delay nor a timestamp saved meanwhile
    // changes the length of the absence.
    const int now = c_.serverTime ? c_.serverTime->Time() : 0;
    StartRoutine(WaitAndAddMoney(model->timestamp, now));
}

platform::Routine GameController::WaitAndAddMoney(int savedTimestamp, int now) {
    // The short wait gives a restart triggered by the same resume time to begin, so that the next
    // line can see it.
    co_await platform::WaitSeconds(0.1);
    if (c_.restartUnderWay && c_.restartUnderWay()) co_return;
    // The model and the farm system are tested after the wait because the session may have changed
    // during it. A negative timestamp pays nothing.
    if (savedTimestamp < 0 || !model || !c_.farmSystem) co_return;
    model->AddMoney(c_.farmSystem->CalculateSilosMoneyEarned(savedTimestamp, now));
}

// Builds a new model from the save in an order that matters: the shared fields come first, then
// the researches and farms, then the quest, and the achievements last, when the data above is
// loaded. The save is not const because its missing dictionaries are filled in on the way.
void GameController::LoadSaveModel(SaveModel& save) {
    if (c_.saveSystem) c_.saveSystem->LoadCommonData(save);
    model = std::make_shared<GameModel>();
    GameModel& m = *model;
    m.timestamp = save.timestamp;
    // The dictionaries and the quest are taken over; a save that holds none gets empty ones.
    if (!save.tutorialProgress) save.tutorialProgress = std::make_shared<TutorialProgress>();
    if (!save.boosterEndTimestamps) save.boosterEndTimestamps = std::make_shared<BoosterEndTimestamps>();
    if (!save.currentLocalChallenges) save.currentLocalChallenges = std::make_shared<LocalChallenges>();
    ForEachSharedSaveField(save, m, [](const auto& saved, auto& value) { value = saved; });
    if (c_.idleEventSystem) c_.idleEventSystem->AddMedalsIntoGameModel(m, save);
    LoadPremiumResearches();
    LoadFarms(save);
    LoadCurrentQuest();
    // The cast relies on the quest types being numbered from 0 to kTypeCount - 1 without gaps.
    for (int t = 0; t < LocalQuestModel::kTypeCount; ++t) RefreshAchievementProgress(static_cast<eQuestType>(t));
}

void GameController::LoadPremiumResearches() {
    if (!c_.gameStaticModel) return;
    for (const auto& [id, premium] : c_.gameStaticModel->premiumResearches) {
        std::shared_ptr<ResearchDynamicModel> record =
            c_.gameDynamicModel ? c_.gameDynamicModel->GetPremiumResearch(premium->id) : nullptr;
        // A research the player does not own still gets an entry in the model. Its blank record is
        // not added to the player's container, so IsPremiumResearchPurchased keeps answering false
        // for it.
        if (!record) {
            record = std::make_shared<ResearchDynamicModel>();
            record->templateId = premium->id;
        }
        model->premiumResearches.emplace_back(record, premium);
    }
}

void GameController::LoadFarms(const SaveModel& save) {
    if (!c_.farmSystem || !c_.gameStaticModel || !save.farms) return;
    // The farms of an earlier save go; the new save's replace them.
    c_.farmSystem->modelManager.Clear();
    const GameStaticModel& data = *c_.gameStaticModel;
    // The mode is read once for the whole save, and the event's farm id is asked for only in event
    // mode.
    const bool eventMode = c_.idleEventSystem && c_.idleEventSystem->GetCurrentMode() == SaveType::Event;
    const std::string eventFarm = eventMode ? c_.idleEventSystem->GetCurrentEventFarmId() : std::string();
    const auto& farms = *save.farms;
    for (size_t i = 0; i < farms.size(); ++i) {
        const SaveFarmModel& saved = farms[i];
        const int index = static_cast<int>(i);
        // In event mode each saved farm uses the event's template, whatever its position.
        // Otherwise the position chooses: the second farm of the save has index 1 and takes the
        // template of type index 1.
        auto farmTemplate = eventMode ? data.GetFarm(eventFarm) : data.GetFarmByTypeIndex(index);
        if (!farmTemplate) {
            platform::Log::Error("#GameController# the saved farm " + std::to_string(index) +
                                 " has no farm template and is left out");
            // Skipped farms still use up their index, so ids keep matching positions in the save:
            // if the middle one of three has no template, the loaded farms have ids 0 and 2.
            continue;
        }
        auto record = std::make_shared<FarmDynamicModel>();
        record->id = index;
        record->level = saved.level;
        record->plants = saved.plants;
        record->extractorLevel = saved.extractorLevel;
        record->cropLevels = saved.cropLevels;
        record->vehicleLevels = saved.vehicleLevels;
        record->truckLevels = saved.truckLevels;
        record->templateId = farmTemplate->id;
        auto farm = std::make_shared<FarmModel>(record, farmTemplate);
        farm->fruitLevelDiscovered = saved.fruitLevelDiscovered;
        // One entry for each saved crop level, each starting at -2.
        farm->cropPlantModes.assign(saved.cropLevels.size(), -2);
        // The list follows the static data, not the save: a research missing from the save keeps
        // the new record's default level, and a saved id unknown to the data is left out.
        for (const auto& [researchId, research] : data.researches) {
            auto level = std::make_shared<ResearchDynamicModel>();
            level->templateId = researchId;
            if (saved.researchLevels) {
                auto it = saved.researchLevels->find(researchId);
                if (it != saved.researchLevels->end()) level->level = it->second;
            }
            farm->researches.emplace_back(level, research);
        }
        c_.farmSystem->AddModel(farm);
        // The farm starts with full resistance, read only after the farm has its researches and
        // has joined the system.
        farm->resistance = static_cast<float>(farm->maxResistance);
    }
}

void GameController::LoadCurrentQuest() {
    auto& local = model->currentLocalQuest;
    if (local && questGroup) {
        const auto& ids = questGroup->QuestIds();
        // The saved quest is resumed only when its id is still listed in the group and the quest
        // itself can be found; in any other case the function falls through to SetNewQuest.
        if (std::find(ids.begin(), ids.end(), local->id) != ids.end()) {
            if (auto quest = questGroup->FindQuest(local->id)) {
                model->currentQuest = quest;
                // The type is derived again from its serialized form, and has to be set before the
                // progress is refreshed.
                local->type = LocalQuestModel::ParseType(local->serializedType);
                RefreshQuestProgress();
                return;
            }
        }
    }
    SetNewQuest();
}

bool GameController::IsRemoteSaveBetter(const SaveModel* remote, const SaveModel* local) {
    if (c_.saveSystem) return c_.saveSystem->IsRemoteSaveBetter(remote, local);
    // Without a save system to compare them, the remote save wins only when there is no local one.
    return remote && !local;
}

bool GameController::IsPremiumResearchPurchased(const std::string& premiumResearchId) const {
    // Having a record counts as purchased, whatever its level.
    return c_.gameDynamicModel && c_.gameDynamicModel->GetPremiumResearch(premiumResearchId) != nullptr;
}

// Copies the player's current levels into the model's entries; those without a record keep theirs.
// The quest is refreshed afterwards so that its progress sees the new levels.
void GameController::RefreshPremiumResearches() {
    if (!model) return;
    if (c_.gameDynamicModel)
        for (auto& research : model->premiumResearches)
            if (auto record = c_.gameDynamicModel->GetPremiumResearch(research.templateId()))
                research.SetLevel(record->level);
    RefreshQuestProgress();
}

int GameController::GetVideoBonusDuration() const {
    auto config = c_.gameStaticModel ? c_.gameStaticModel->GetGameConfig() : nullptr;
    // Configured duration plus the model's increase, either counting as 0 when its source is
    // missing.
    return (config ? config->video_power_up_duration : 0) + (model ? model->videoPowerUpTimeIncrease : 0);
}

int GameController::GetMaxVideoPowerUpDuration() const {
    auto config = c_.gameStaticModel ? c_.gameStaticModel->GetGameConfig() : nullptr;
    return (config ? config->max_video_power_up_duration : 0) + (model ? model->maxVideoPowerUpTimeIncrease : 0);
}

void GameController::AddVideoPowerUp() {
    if (!model) return;
    const int now = c_.serverTime ? c_.serverTime->Time() : 0;
    // A running power-up is extended from its end, an expired one starts from now. With now 1000,
    // an end of 1300, a bonus of 600 and a maximum of 1200, the new end is 1900; from an end of
    // 1900 the sum is 2500, which the next line cuts to 2200.
    int end = std::max(now, model->finishVideoPowerUpTimestamp) + GetVideoBonusDuration();
    if (end > now + GetMaxVideoPowerUpDuration()) end = now + GetMaxVideoPowerUpDuration();
    model->finishVideoPowerUpTimestamp = end;
}

float GameController::GetSiloDuration() const {
    auto config = c_.gameStaticModel ? c_.gameStaticModel->GetGameConfig() : nullptr;
    return (config ? config->silo_duration : 0) + (model ? model->siloDurationIncrease : 0);
}

float GameController::GetTotalSilosDuration() const {
    // The duration of one silo times their number: 3600 with 2 silos gives 7200, and without a
    // model the result is 0.
    return GetSiloDuration() * static_cast<float>(model ? model->silos.silos : 0);
}

// Stops the sequence already held by the handle, so two never run on the same one. An empty
// routine, as passed when there are no transitions, only stops the old sequence and leaves the
// handle reset.
void GameController::StartSequence(platform::RoutineHandle& handle, platform::Routine routine) {
    StopRoutine(handle);
    handle.Reset();
    if (routine) handle = StartRoutine(std::move(routine));
}

void GameController::ShowEvolutionLoading(FarmModel& farm) {
    StartSequence(evolutionSequence_,
                  c_.transitions ? c_.transitions->DoShowEvolutionLoading(farm) : platform::Routine());
}

void GameController::StopShowEvolutionLoading() {
    StopRoutine(evolutionSequence_);
    evolutionSequence_.Reset();
}

void GameController::ShowPrestigeLoading(double seedsEarned, double oldSeeds, bool /*isNewFarm*/) {
    StartSequence(prestigeSequence_, c_.transitions
                                         ? c_.transitions->DoShowPrestigeLoading(seedsEarned, oldSeeds)
                                         : platform::Routine());
}

void GameController::StopShowPrestigeLoading() {
    StopRoutine(prestigeSequence_);
    prestigeSequence_.Reset();
}

void GameController::ShowArcaneLoading(double arcaneSeedsEarned, double oldArcaneSeeds) {
    StartSequence(arcaneSequence_,
                  c_.transitions ? c_.transitions->DoShowArcaneLoading(arcaneSeedsEarned, oldArcaneSeeds)
                                 : platform::Routine());
}

void GameController::StopShowArcaneLoading() {
    StopRoutine(arcaneSequence_);
    arcaneSequence_.Reset();
}

void GameController::ShowTutorialArrow(platform::Vector3 position) {
    platform::GameObject* arrow = c_.world ? c_.world->TakeFromPool("ob_flecha") : nullptr;
    // When the world or the pool has no arrow to give, none is shown and nothing is recorded.
    if (!arrow) return;
    arrow->transform.localPosition = position;
    tutorialArrows.push_back(arrow);
}

void GameController::HideTutorialArrows() {
    if (c_.world)
        for (auto* arrow : tutorialArrows) c_.world->ReturnToPool(arrow);
    // Emptied after the arrows go back, so a second call cannot return the same arrow twice.
    tutorialArrows.clear();
}

// The result still belongs to the farm system and is null without one. LoadFarms clears the
// earlier farms, so the pointer should not be kept across a load.
FarmModel* GameController::Farm(int id) const { return c_.farmSystem ? c_.farmSystem->GetModel(id) : nullptr; }

}  // namespace quorvanta
