/*
 * Ties the names used by scenes to the C++ classes and button handlers of the quest, reward,
 * challenge, medal and live-event screens. One call to RegisterQuestScreens fills the given
 * registry, and it has to come before a scene that uses these names is loaded.
 */
#include "screens/quests/QuestScreensComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/liveevents/IdleEventNotificationPopup.h"
#include "screens/liveevents/IdleEventRewardCellView.h"
#include "screens/liveevents/IdleEventRewardsPopup.h"
#include "screens/quests/ChallengesPopup.h"
#include "screens/quests/DailyRewardPopup.h"
#include "screens/quests/MedalsPopup.h"
#include "screens/quests/QuestPopup.h"

namespace quorvanta {

// The strings are the contract with the scene data: renaming a class or method in C++ is harmless
// as long as its string stays. A new component or button handler of these screens needs its own
// entry here.
void RegisterQuestScreens(platform::ComponentRegistry& registry) {
    registry.Register<QuestPopup>("QuestPopup");
    registry.RegisterMethod("OnClaimButtonClick", &QuestPopup::OnClaimButtonClick);
    registry.Register<DailyRewardPopup>("DailyRewardPopup");
    registry.Register<DailyRewardWidget>("DailyRewardWidget");
    registry.RegisterMethod("OnClaimQuestClick", &DailyRewardPopup::OnClaimQuestClick);
    registry.Register<TaskShowDailyRewardPopup>("TaskShowDailyRewardPopup");
    registry.Register<ChallengesPopup>("ChallengesPopup");
    registry.Register<ChallengesScroller>("ChallengesScroller");
    registry.Register<ChallengeWidget>("ChallengeWidget");
    registry.Register<CompletedChallengeWidget>("CompletedChallengeWidget");
    registry.Register<ChallengeFruitWidget>("ChallengeFruitWidget");
    registry.Register<ChallengeNotificationMenu>("ChallengeNotificationMenu");
    // The same handler name as for QuestPopup above; the member pointer's class is what tells the
    // two entries apart.
    registry.RegisterMethod("OnClaimButtonClick", &ChallengeWidget::OnClaimButtonClick);
    // Popup, scroller and cell are separate components that refer to each other, so each one needs
    // its entry.
    registry.Register<MedalsPopup>("MedalsPopup");
    registry.Register<MedalsScroller>("MedalsScroller");
    registry.Register<MedalCellView>("MedalCellView");
    registry.Register<IdleEventRewardsPopup>("IdleEventRewardsPopup");
    registry.Register<IdleEventRewardsScroller>("IdleEventRewardsScroller");
    registry.Register<IdleEventRewardCellView>("IdleEventRewardCellView");
    registry.Register<IdleEventRewardView>("IdleEventRewardView");
    registry.RegisterMethod("OnEnterEventButtonClick", &IdleEventRewardsPopup::OnEnterEventButtonClick);
    registry.RegisterMethod("OnEnterNormalButtonClick", &IdleEventRewardsPopup::OnEnterNormalButtonClick);
    registry.Register<IdleEventNotificationPopup>("IdleEventNotificationPopup");
    registry.RegisterMethod("OnAcceptButtonClick", &IdleEventNotificationPopup::OnAcceptButtonClick);
}

}  // namespace quorvanta
