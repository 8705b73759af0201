/*
 * Plays three timed sequences as coroutines, each a row of steps with waits on game time between
 * them. Block opens a sequence and Unblock closes it, and between them run the effects, sounds and
 * a loading screen. Collaborators are reached through c_, and a null one makes its step drop out
 * while the waits still run. Scene objects needed after a wait are held in a Ref, which reads as
 * null once the object is gone. The prestige and arcane sequences share CountSeeds for the final
 * count.
 */
#include "world/transitions/TransitionSequences.h"

#include "game/GameController.h"
#include "game/model/FarmModel.h"
#include "game/screens/IGameScreens.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/WorldTransform.h"
#include "platform/tween/Tween.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/pools/QuorvantaObjectPool.h"
#include "world/camera/CameraScalerUtil.h"
#include "world/effects/Effects.h"

namespace quorvanta {
namespace {

using platform::WaitSeconds;

constexpr platform::Color kBlack{0, 0, 0, 1};

// Kills the count-up tween when the sequence ends or is stopped.
struct TweenGuard {
    platform::Tween tween;
    ~TweenGuard() {
        if (tween.IsActive()) tween.Kill();
    }
};

}  // namespace

void TransitionSequences::Block() {
    // A sequence stopped part-way left the music muted: what counts is how it was before the first.
    if (!blocked_) musicWasUnmuted_ = c_.sounds && !c_.sounds->IsMusicMuted();
    // Set only after the test above, and the mute follows the test too: the other way round, the
    // sequence's own silence would be taken for the player's choice.
    blocked_ = true;
    if (c_.sounds) c_.sounds->MuteMusic();
    if (c_.controller) c_.controller->isEnabled = false;
    if (c_.input) c_.input->clickableObject = kNoObject;
    if (c_.selection) c_.selection->Filter(kInvalidSelection, 0);
}

// Undoes Block and hides the screen, if there is one. Music that was already muted before the
// block stays muted.
void TransitionSequences::Unblock(ITransitionLoadingScreen* screen) {
    if (c_.selection) c_.selection->Unfilter();
    if (c_.controller) c_.controller->isEnabled = true;
    if (c_.input) c_.input->clickableObject.reset();
    if (screen) screen->Hide();
    if (musicWasUnmuted_ && c_.sounds) c_.sounds->UnmuteMusic();
    // From here the next Block samples the music state afresh.
    blocked_ = false;
}

void TransitionSequences::PlaySound(const char* name) {
    if (c_.sounds) c_.sounds->PlayUISound(name);
}

// Callers pass the old seeds as the total, so with 100 old and 40 earned the screen starts at 100
// and 40, the state CountSeeds counts on from.
void TransitionSequences::SetSeeds(ISeedsLoadingScreen* screen, double totalSeeds, double seedsEarned) {
    if (!screen) return;
    screen->SetTotalSeeds(totalSeeds);
    screen->SetSeedsEarned(seedsEarned);
}

platform::GameObject* TransitionSequences::PlayEffect(ObjectPool* pool, const char* name) {
    platform::GameObject* effect = pool ? pool->getObject(name) : nullptr;
    PlayEffects(effect);
    return effect;
}

platform::GameObject* TransitionSequences::PlayEffectOnBelt(const char* name, platform::GameObject* belt) {
    platform::GameObject* effect = c_.worldPool ? c_.worldPool->getObject(name) : nullptr;
    if (!effect) return nullptr;
    if (belt) {
        effect->SetParent(belt);
        // The local transform is cleared after parenting, so the effect sits exactly on the belt
        // whatever placement it had before.
        effect->transform.localPosition = {};
        effect->transform.localEulerAngles = {};
        effect->transform.localScale = {1, 1, 1};
    }
    // Moves the effect 2.8 units against its own forward direction: at (5, 0, 10) facing (0, 0, 1)
    // it lands at (5, 0, 7.2). This must follow the parenting, which decides both position and
    // direction. Without a belt the shift starts from where the effect already was.
    platform::SetWorldPosition(*effect, platform::WorldPosition(*effect) - platform::ForwardOf(*effect) * 2.8f);
    PlayEffects(effect);
    return effect;
}

// Only for effects taken from the widget pool. Belt effects come from the world pool and must not
// be handed in here.
void TransitionSequences::ReturnEffect(platform::GameObject* effect) {
    if (!effect) return;
    StopEffects(effect);
    if (c_.widgetPool) c_.widgetPool->unloadObject(effect);
}

// The farm is used after several waits and its address is given to the screen, so it must outlive
// the sequence. The waits add up to 8.7 seconds.
platform::Routine TransitionSequences::DoShowEvolutionLoading(FarmModel& farm) {
    Block();
    farm.dynamicModel->extractorLevel = 0;
    const int typeIndex = farm.staticModel->type_index;
    platform::Ref<platform::GameObject> belt = c_.world ? c_.world->FarmBelt(typeIndex) : nullptr;
    platform::Ref<CameraScalerUtil> zoom = c_.world ? c_.world->CameraScaler() : nullptr;
    if (zoom) zoom->Zoom(3, 4.5f);
    co_await WaitSeconds(0.5);

    platform::Ref<platform::GameObject> charge = PlayEffectOnBelt("FX_ChargeEvolution", belt.Get());
    PlaySound("ui_evolution_animation");
    co_await WaitSeconds(4);

    StopEffects(charge.Get());
    PlayEffectOnBelt("FX_EvolutionFarmExplosion", belt.Get());
    co_await WaitSeconds(1.2);

    IEvolutionLoadingScreen* screen = c_.screens ? c_.screens->GetEvolutionLoadingScreen() : nullptr;
    if (screen) {
        // Set before Show, so the screen has its farm when it appears.
        screen->farmModel = &farm;
        screen->Show();
    }
    PlaySound("ui_evolution_completed_jingle");
    co_await WaitSeconds(0.5);

    if (c_.world) {
        // The belt belongs to the map being cleared, so nothing after this step uses it.
        c_.world->ClearMap();
        c_.world->RefreshMap();
    }
    if (zoom) zoom->UnZoom(0);
    if (IMainMenu* menu = c_.screens ? c_.screens->GetMainMenu() : nullptr) {
        if (IPlantBarWidget* bar = menu->GetPlantBarWidget(typeIndex)) bar->SetFarmModel(farm);
        menu->SetIdleEventButtons();
    }
    co_await WaitSeconds(2.5);

    Unblock(screen);
}

platform::Routine TransitionSequences::CountSeeds(ISeedsLoadingScreen* screen, double seedsEarned, double oldSeeds) {
    TweenGuard count;
    // Moves the earned seeds into the total at an even pace. With 100 old and 40 earned, t = 0.25
    // gives 110 and 30, and t = 1 gives 140 and 0; the sum stays 140.
    count.tween = platform::Tweens::Make(1, {}, [screen, seedsEarned, oldSeeds](float t) {
                      double x = seedsEarned * static_cast<double>(t);
                      if (!screen) return;
                      screen->SetTotalSeeds(oldSeeds + x);
                      screen->SetSeedsEarned(seedsEarned - x);
                  }).SetEase(platform::Ease::Linear);
    PlaySound("ui_prestige_sum");
    co_await WaitSeconds(1);
    // The tween and the wait both last one second but end independently, so a tween still running
    // is brought to its final values here.
    if (count.tween.IsActive()) count.tween.Complete();
}

platform::Routine TransitionSequences::DoShowPrestigeLoading(double seedsEarned, double oldSeeds) {
    Block();
    PlaySound("ui_prestige_animation");
    platform::Ref<platform::GameObject> galaxy = PlayEffect(c_.widgetPool, "FX_Galaxy");
    IPrestigeLoadingScreen* screen = c_.screens ? c_.screens->GetPrestigeLoadingScreen() : nullptr;
    SetSeeds(screen, oldSeeds, seedsEarned);
    if (screen) {
        screen->SetBackgroundColor(kBlack);
        screen->Show();
    }
    co_await WaitSeconds(1);

    platform::Ref<platform::GameObject> portal = PlayEffect(c_.widgetPool, "FX_PortalPrestige");
    co_await WaitSeconds(6);

    if (screen) screen->SetBackgroundColor(platform::Color::White());
    ReturnEffect(portal.Get());
    // Stopped but not returned to the pool, because the same galaxy plays again after the
    // tutorial.
    StopEffects(galaxy.Get());
    // Every farm was reset: the world shows them so from here (one kitchen, one
    // robot, no silos beyond the first), as the evolution's world does, and a
    // new farm stands on the map, whatever the end-of-prestige tutorial does next.
    if (c_.world) {
        c_.world->ClearMap();
        c_.world->RefreshMap();
    }
    // Uncovers the rebuilt map for the tutorial while the game itself stays blocked.
    if (screen) screen->Hide();
    IQuorvantaTutorialController* tutorial = c_.controller ? c_.controller->endPrestigeTutorial : nullptr;
    if (tutorial) tutorial->Enable(true);
    co_await WaitSeconds(0.5);

    // The background changes back while the screen is hidden. The loop below then checks the
    // tutorial once a frame, and passes at once if there is none.
    if (screen) screen->SetBackgroundColor(kBlack);
    while (tutorial && tutorial->IsRunning()) co_await platform::NextFrame();
    PlayEffects(galaxy.Get());
    if (screen) {
        screen->Show();
        screen->ShowUiCanvasGroup();
    }
    co_await WaitSeconds(1);

    platform::Ref<platform::GameObject> transfer = PlayEffect(c_.widgetPool, "FX_TransferPrestige");
    co_await CountSeeds(screen, seedsEarned, oldSeeds);

    ReturnEffect(transfer.Get());
    PlayEffect(c_.widgetPool, "FX_TotalInfinity");
    co_await WaitSeconds(0.5);

    StopEffects(galaxy.Get());
    Unblock(screen);
}

// Unlike the prestige, this leaves the map alone and keeps its screen up throughout, about 11
// seconds in all.
platform::Routine TransitionSequences::DoShowArcaneLoading(double arcaneSeedsEarned, double oldArcaneSeeds) {
    Block();
    PlaySound("ui_arcane_animation");
    platform::Ref<platform::GameObject> galaxy = PlayEffect(c_.widgetPool, "FX_Galaxy");
    IArcaneLoadingScreen* screen = c_.screens ? c_.screens->GetArcaneLoadingScreen() : nullptr;
    SetSeeds(screen, oldArcaneSeeds, arcaneSeedsEarned);
    if (screen) screen->Show();
    co_await WaitSeconds(1);

    platform::Ref<platform::GameObject> golden = PlayEffect(c_.widgetPool, "FX_GoldenHole");
    co_await WaitSeconds(1);

    platform::Ref<platform::GameObject> seed = PlayEffect(c_.widgetPool, "FX_ArcaneSeed");
    co_await WaitSeconds(6);

    // Both effects end together, the golden one after 7 seconds and the seed after 6.
    StopEffects(golden.Get());
    StopEffects(seed.Get());
    PlayEffect(c_.widgetPool, "FX_ArcaneEnd");
    if (screen) screen->ShowUiCanvasGroup();
    co_await WaitSeconds(1);

    co_await CountSeeds(screen, arcaneSeedsEarned, oldArcaneSeeds);

    PlayEffect(c_.widgetPool, "FX_TotalInfinity");
    co_await WaitSeconds(1);

    StopEffects(galaxy.Get());
    Unblock(screen);
}

}  // namespace quorvanta
