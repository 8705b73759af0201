#pragma once
// The always-on game screen ("MainMenu") as the farm game reaches it: the
// quest and live-event buttons, one plant bar per farm slot and the gift toast
// of the bonus drones. The game screens implement it.
namespace quorvanta {

class FarmModel;

// The plant bar of one farm slot on the main screen.
class IPlantBarWidget {
public:
    virtual ~IPlantBarWidget() = default;
    // The bar's add-plants effect, played on a tap on the farm.
    virtual void PlayAddPlantsFx() = 0;
    virtual void SetFarmModel(FarmModel& farm) = 0;
};

// The toast that shows the money a drone just paid.
class IBirdGiftWidget {
public:
    virtual ~IBirdGiftWidget() = default;
    double money = 0;
    // Writes `money` in short units with its unit label, shows the toast and
    // hides it again after 3 seconds.
    virtual void Show() = 0;
};

class IMainMenu {
public:
    static constexpr const char* kMenuName = "MainMenu";

    virtual ~IMainMenu() = default;
    // After a quest's progress reached its goal.
    virtual void RefreshQuestButton() = 0;
    // After a new challenge.
    virtual void RefreshNewQuestButton() = 0;
    // After an evolution.
    virtual void SetIdleEventButtons() = 0;
    // The bar of that farm type index; null when the screen has none.
    virtual IPlantBarWidget* GetPlantBarWidget(int typeIndex) = 0;
    virtual IBirdGiftWidget* GetBirdGiftWidget() = 0;
    // "QuestPopup" when a local quest is current, else "ChallengesPopup".
    virtual void OnQuestButtonClick() = 0;
    // "IdleEventRewardsPopup".
    virtual void OnIdleEventButtonClick() = 0;
};

}  // namespace quorvanta
