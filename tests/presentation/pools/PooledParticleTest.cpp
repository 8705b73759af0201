/*
 * Takes particle effects out of the world and widget pools and checks that they give themselves
 * back. A played effect returns when its particles end, after running its callback; one that is
 * not playing returns at the next step. The pools are reached through their static instances.
 */
#include "presentation/pools/PooledParticle.h"

#include "PresentationTestSupport.h"
#include "presentation/pools/SceneObjectPools.h"

using namespace platform;

namespace {

class PooledParticleTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        scene = Load(R"({"objects": [
            {"name": "World", "components": [{"type": "WorldObjectPool", "pooledTemplateModels": [{"objectTemplate": "T/Steam"}]}]},
            {"name": "Widgets", "components": [{"type": "WidgetPool", "pooledTemplateModels": [{"objectTemplate": "T/Stars"}]}]},
            {"name": "Kitchen"},
            {"name": "T", "active": false, "children": [
              {"name": "Steam", "components": [{"type": "ParticleSystem", "duration": 0.5, "startLifetime": 0, "playOnAwake": false},
                                               {"type": "PooledParticle", "effect": "Steam"}]},
              {"name": "Stars", "components": [{"type": "ParticleSystem", "duration": 0.5, "startLifetime": 0, "playOnAwake": false},
                                               {"type": "UIPooledParticle", "effect": "Stars"}]}]}]})");
        // The pools make their copies when they start, so a step is needed before a test asks for
        // one.
        Step();
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(PooledParticleTest, AnEffectGivesItselfBackWhenItsParticlesEnd) {
    auto* world = quorvanta::WorldObjectPool::instance();
    GameObject* steam = world->getObject("Steam");
    auto* pooled = steam->GetComponent<quorvanta::PooledParticle>();
    pooled->SetParentTransform(scene->FindObject("Kitchen"));
    EXPECT_EQ(steam->parent(), scene->FindObject("Kitchen"));
    int finished = 0;
    pooled->SetCallback([&](ParticleSystem* fx) {
        ++finished;
        EXPECT_EQ(fx, steam->GetComponent<ParticleSystem>());
    });
    steam->GetComponent<ParticleSystem>()->Play();
    // The effect lasts 0.5 s with no particle lifetime on top. At 60 steps a second, 29 steps are
    // about 0.483 s, still playing, and 31 are about 0.517 s, past the end.
    Step(29);
    EXPECT_TRUE(steam->activeSelf());
    Step(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(steam->activeSelf());
    EXPECT_FALSE(world->IsUsed(steam));
    // The copy is already free, but its return from Kitchen to the pool comes one frame later.
    Step();
    EXPECT_EQ(steam->parent(), world->gameObject());
    EXPECT_EQ(finished, 1) << "the callback runs once";
}

TEST_F(PooledParticleTest, AUiEffectNeverPlayedGoesBackToTheWidgetPool) {
    auto* widgets = quorvanta::WidgetPool::instance();
    GameObject* stars = widgets->getObject("Stars");
    // playOnAwake is false and no Play is called, so the effect counts as ended at the first step.
    Step();
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_FALSE(widgets->IsUsed(stars));
}
