// The quests test scene's example task and views, over the shipped scene.
#include "devtools/selftests/QuestsTestViews.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/tasks/TaskManager.h"
#include "liveops/Quest.h"
#include "platform/assets/TextResources.h"
#include "platform/device/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace devtools {
namespace {

// Sets up the bindings in the constructor but leaves loading to the test. The root is kept as a
// member so that it lives as long as the scene it serves.
class QuestsTestScene : public testsupport::EngineFixture {
protected:
    QuestsTestScene() {
        orchard::RegisterAllComponents(engine.registry());
        // The project bindings the self-test runner gives every test scene.
        auto project = std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
        project->BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
        project->BindInstance<platform::ITextResources>(
            std::make_shared<platform::ContentTextResources>(testsupport::ContentRoot()));
        root = std::make_unique<kernel::CompositionRoot>(engine, project);
    }
    // Keeps only views that are active together with all their parents, so a view under a hidden
    // parent is not counted as shown.
    template <typename V>
    std::vector<V*> ActiveViews() {
        std::vector<V*> out;
        for (auto* v : engine.FindObjectsOfType<V>())
            if (v->gameObject()->activeInHierarchy()) out.push_back(v);
        return out;
    }
    std::unique_ptr<kernel::CompositionRoot> root;
};

TEST_F(QuestsTestScene, TheExampleTaskShowsItsGroupAndQuest) {
    ASSERT_NE(engine.LoadScene("TestQuests", platform::LoadSceneMode::Single), nullptr);
    Step();
    auto* tasks = engine.Find("Tasks")->GetComponent<kernel::TaskManager>();
    tasks->StartTasks();
    // The task gets a few frames to build its views before they are looked up.
    Step(5);
    auto groups = ActiveViews<QuestsGroupView>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->_titleLabel.Get()->text, "TEST_GROUP_01-001");
    EXPECT_EQ(groups[0]->gameObject()->parent(), engine.Find("Canvas")->FindChild("QuestsMenu/Groups"));
    ASSERT_EQ(groups[0]->questsViews().size(), 1u);
    QuestView* quest = groups[0]->questsViews()[0];
    EXPECT_EQ(quest->_titleLabel.Get()->text, "KILL_KRELLIX_5-001");
    EXPECT_EQ(quest->_definitionLabel.Get()->text, "KILL_KRELLIX_5_DEFINITION");
    // The reward line ends with a line break that belongs to the label's text, so the comparison
    // includes it.
    EXPECT_EQ(quest->_rewardsLabel.Get()->text, " * gold 100\n");
    // One goal: one label and one bar shown, the rest of the arrays hidden.
    EXPECT_EQ(quest->_progressLabel[0].Get()->text, "0/5");
    EXPECT_TRUE(quest->_progressLabel[0].Get()->gameObject()->activeSelf());
    EXPECT_TRUE(quest->_progressBar[0].Get()->gameObject()->activeSelf());
    EXPECT_FALSE(quest->_progressLabel[1].Get()->gameObject()->activeSelf());
    EXPECT_FALSE(quest->_progressBar[1].Get()->gameObject()->activeSelf());
    EXPECT_EQ(quest->_backgroundImage.Get()->sprite, "quest_normal");
    // The example task never completes.
    EXPECT_FALSE(tasks->bootCompleted());

    // Shown again it subscribes once; cleaned it lets the subscriptions go.
    EXPECT_EQ(quest->subscriptionCount(), 2u);
    quest->UpdateView(quest->Model);
    EXPECT_EQ(quest->subscriptionCount(), 2u);
    // The flag is set on the quest the view already holds, and UpdateView is then called directly,
    // so the sprite check rests on that call and not on a notification arriving.
    quest->Model->quest->SetIsCompleted(true);
    quest->UpdateView(quest->Model);
    EXPECT_EQ(quest->_backgroundImage.Get()->sprite, "quest_completed");
    // Cleaning the group also has to reach its quest views. The quest pointer was taken beforehand
    // and is read again below, so the view must outlive this call although the group's list is
    // emptied.
    groups[0]->Clean();
    EXPECT_FALSE(quest->isSubscribed());
    EXPECT_EQ(quest->subscriptionCount(), 0u);
    EXPECT_TRUE(groups[0]->questsViews().empty());
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace devtools
