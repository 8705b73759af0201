// The controller-and-view demo in its shipped scene.
#include "devtools/template/ControllerViewDemo.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/core/RandomSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/Graphic.h"

namespace devtools {
namespace {

// Loads the shipped scene with scripted random numbers. The random source is declared before the
// scope that refers to it, so the scope ends first.
class ControllerViewDemo : public testsupport::EngineFixture {
protected:
    // The draws are queued before the root and the scene exist, so a system that draws while it is
    // being set up already finds its numbers.
    void Load(std::vector<int> draws) {
        for (int d : draws) random.QueueRange(d);
        orchard::RegisterAllComponents(engine.registry());
        root = std::make_unique<kernel::CompositionRoot>(engine);
        ASSERT_NE(engine.LoadScene("TemplateMvcDemo", platform::LoadSceneMode::Single), nullptr);
        Step();
        demo = engine.Find("Demo")->GetComponent<TestPooledController>();
    }
    // Keeps the views that are active in the hierarchy, so freed views drop out of the counts. The
    // typeid test admits only V itself, so a view of a class derived from V is not counted with
    // its base.
    template <typename V>
    std::vector<V*> ActiveViews() {
        std::vector<V*> out;
        for (auto* v : engine.FindObjectsOfType<V>())
            if (v->gameObject()->activeInHierarchy() && typeid(*v) == typeid(V)) out.push_back(v);
        return out;
    }
    platform::ScriptedRandomSource random;
    platform::RandomSource::Scope useRandom{random};
    std::unique_ptr<kernel::CompositionRoot> root;
    TestPooledController* demo = nullptr;
};

TEST_F(ControllerViewDemo, ShowsEachKindInItsRowWithItsLaserAndTheSameBracket) {
    Load({3, 5});  // the bracket [3...5]
    demo->AnimalAmount = 3;
    demo->DoTest();
    auto animals = ActiveViews<AnimalView>();
    // Three plain animals, one dog and one monkey through AnimalView templates.
    ASSERT_EQ(animals.size(), 5u);
    std::vector<std::pair<float, float>> places;
    for (auto* v : animals) {
        auto at = platform::WorldPosition(*v->gameObject());
        places.emplace_back(at.x, at.y);
        ASSERT_NE(v->laserView, nullptr);
        EXPECT_EQ(platform::WorldPosition(*v->laserView->gameObject()), at);
        const std::string text = v->Text.Get()->text;
        EXPECT_TRUE(text == "~~[3...5]" || text == "Guau![3...5]" || text == "Ihn![3...5]") << text;
    }
    // The engine's search order is not part of the contract, so the places are sorted by x and
    // then y. The three at y 0 stand two units apart, at x 0, 2 and 4.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::pair<float, float>>{{0, -2}, {0, 0}, {0, 4}, {2, 0}, {4, 0}}));
    auto cats = ActiveViews<CatView>();
    ASSERT_EQ(cats.size(), 2u);
    for (auto* c : cats) {
        EXPECT_EQ(c->Text.Get()->text, "Miau![3...5]");
        EXPECT_EQ(c->ExtraText.Get()->text, "Purr");
        EXPECT_EQ(platform::WorldPosition(*c->gameObject()).y, 2);
    }
    // One laser for each view: five animals and two cats.
    EXPECT_EQ(ActiveViews<LaserView>().size(), 7u);
}

TEST_F(ControllerViewDemo, ARunFreesThePreviousViewsFirst) {
    Load({0});
    demo->DoTest();
    // Without the freeing, this second run would leave ten animals, four cats and fourteen lasers
    // active.
    demo->DoTest();
    EXPECT_EQ(ActiveViews<AnimalView>().size(), 5u);
    EXPECT_EQ(ActiveViews<CatView>().size(), 2u);
    EXPECT_EQ(ActiveViews<LaserView>().size(), 7u);
    // Only one draw was queued, and the views of the second run still carry its bracket.
    for (auto* v : ActiveViews<AnimalView>()) EXPECT_NE(v->Text.Get()->text.find("[0...0]"), std::string::npos);
    demo->FreeAllViews();
    EXPECT_TRUE(ActiveViews<AnimalView>().empty());
    EXPECT_TRUE(ActiveViews<LaserView>().empty());
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

TEST(TestMvcInjectedSystem, DrawsItsBracketOnce) {
    struct Case {
        std::vector<int> draws;
        std::string bracket;
    };
    for (const Case& c : std::vector<Case>{{{0}, "[0...0]"}, {{1}, "[1...1]"}, {{4, 7}, "[4...7]"}, {{2, 3}, "[2...3]"}}) {
        platform::ScriptedRandomSource random;
        for (int d : c.draws) random.QueueRange(d);
        // Each case has its own source, in place before the system is created. A single queued
        // draw gives both ends, so {1} reads [1...1], while {4, 7} gives one end each.
        platform::RandomSource::Scope use(random);
        TestMvcInjectedSystem system;
        system.Initialize();
        EXPECT_EQ(system.GenerateString(), c.bracket);
    }
}

}  // namespace
}  // namespace devtools
