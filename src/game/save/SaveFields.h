#pragma once
// The values a save record and the running game hold in common, listed once
// for both directions: `copy(saveField, gameField)` is called for each, so
// writing a save and loading one can never disagree on a field. The
// timestamp, the farms and the medals are handled by each direction itself.
namespace quorvanta {

template <class Save, class Game, class Copy>
void ForEachSharedSaveField(Save& save, Game& game, Copy&& copy) {
    copy(save.type, game.type);
    copy(save.money, game.currentMoney);
    copy(save.silos, game.silos.silos);
    copy(save.infinitySeeds, game.infinitySeeds);
    copy(save.totalMoneyEarned, game.totalMoneyEarned);
    copy(save.totalProductSold, game.totalProductSold);
    copy(save.dronesCatched, game.dronesCaught);
    copy(save.prestigeDoneCount, game.prestigeDoneCount);
    copy(save.finishVideoPowerUpTimestamp, game.finishVideoPowerUpTimestamp);
    copy(save.videoPrizeToCollect, game.videoPrizeToCollect);
    copy(save.lastIdleEventCreation, game.lastIdleEventCreation);
    copy(save.tutorialProgress, game.tutorialProgress);
    copy(save.currentQuest, game.currentLocalQuest);
    copy(save.boosterEndTimestamps, game.boosterEndTimestamps);
    copy(save.currentLocalChallenges, game.currentLocalChallenges);
}

}  // namespace quorvanta
