// The start-up step that pays the time away: what it pays (the farms' earnings
// from the last save to now, capped by the silos), and when it shows the
// welcome-back popup (two minutes away or more, money earned, no tutorial)
// and waits for the player to close it.
#include "game/tasks/TaskShowWelcomeBackPopup.h"

#include <gtest/gtest.h>

#include "GameHarness.h"

namespace {

using namespace gametest;

struct Popup : IWelcomeBackPopup {
    double oldMoney = -1, earned = -1;
    int seconds = -1;
    int shown = 0;
    bool visible = false;
    void SetOldMoney(double money) override { oldMoney = money; }
    void SetTimeLapsed(int s) override { seconds = s; }
    void SetMoneyEarned(double money) override { earned = money; }
    void Show() override {
        ++shown;
        visible = true;
    }
    bool isVisible() const override { return visible; }
};

struct Screens : RecordingScreens {
    Popup popup;
    IWelcomeBackPopup* GetWelcomeBackPopup() override { return &popup; }
};

template <typename T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

class TaskShowWelcomeBackPopupTest : public GameHarness {
protected:
    // A farm of one kitchen, robot and truck with 40 plants, saved `savedAgo` seconds ago (none when negative).
    void StartFrom(int savedAgo, double money = 10) {
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = std::vector<SaveFarmModel>{TestSaveFarm({0}, {0}, {0}, 40)};
        save.money = money;
        save.timestamp = savedAgo < 0 ? -1 : clock.now - savedAgo;
        Start(save);
        task = scene->CreateRoot("TaskShowWelcomeBackPopup")->AddComponent<quorvanta::TaskShowWelcomeBackPopup>();
        task->gameController = game;
        task->farmSystem = Borrow(farmSystem);
        task->screens = Borrow<IGameScreens>(shownScreens);
        task->serverTime = Borrow<kernel::ITimeProvider>(clock);
        task->account = Borrow<IGameAccount>(account);
    }
    // What the farms earn from the save to now, as the farm system computes it (on a copy of the plants).
    double Expected(int savedAgo) {
        const double plants = Farm(0).plants();
        const double soldBefore = Model().totalProductSold;
        const double money = farmSystem.CalculateSilosMoneyEarned(clock.now - savedAgo, clock.now);
        Farm(0).SetPlants(plants);
        Model().totalProductSold = soldBefore;
        return money;
    }

    Screens shownScreens;
    quorvanta::TaskShowWelcomeBackPopup* task = nullptr;
};

TEST_F(TaskShowWelcomeBackPopupTest, PaysTheTimeAwayAndShowsThePopupFromTwoMinutesOnWithoutATutorial) {
    struct Case {
        int savedAgo;
        bool tutorial;
        bool popup;
    };
    for (const Case& c : {Case{-1, false, false}, Case{119, false, false}, Case{120, false, true},
                          Case{7200, false, true}, Case{600, true, false}}) {
        SCOPED_TRACE("saved " + std::to_string(c.savedAgo) + " s ago" + (c.tutorial ? ", tutorial" : ""));
        StartFrom(c.savedAgo);
        account.tutorialRunning = c.tutorial;
        const double expected = c.savedAgo < 0 ? 0 : Expected(c.savedAgo);
        const double lifetime = Model().totalMoneyEarned;
        task->DoStart();
        EXPECT_NEAR(Model().currentMoney, 10 + expected, 1e-9);
        EXPECT_NEAR(Model().totalMoneyEarned, lifetime + expected, 1e-9) << "paid as lifetime money too";
        if (c.savedAgo > 0) {
            EXPECT_GT(expected, 0);
        }
        if (!c.popup) {
            EXPECT_TRUE(task->completed);
            Step(2);
            EXPECT_EQ(shownScreens.popup.shown, 0);
            continue;
        }
        EXPECT_FALSE(task->completed);
        EXPECT_EQ(shownScreens.popup.shown, 0) << "shown one frame later";
        Step(1);
        EXPECT_EQ(shownScreens.popup.shown, 1);
        EXPECT_DOUBLE_EQ(shownScreens.popup.oldMoney, 10);
        EXPECT_EQ(shownScreens.popup.seconds, c.savedAgo);
        EXPECT_DOUBLE_EQ(shownScreens.popup.earned, expected);
        Step(3);
        EXPECT_FALSE(task->completed) << "waits while the popup is open";
        shownScreens.popup.visible = false;
        Step(1);
        EXPECT_TRUE(task->completed);
        shownScreens.popup.shown = 0;
    }
}

TEST_F(TaskShowWelcomeBackPopupTest, ATutorialStartedBeforeThePopupOpensCompletesWithoutIt) {
    StartFrom(600);
    task->DoStart();
    account.tutorialRunning = true;
    Step(2);
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(shownScreens.popup.shown, 0);
}

}  // namespace
