/*
 * Covers the pool that holds copies by template and looks them up by name or index. getObject
 * hands out a free inactive copy or makes one, and unloadObject gives it back, at once or after a
 * delay; a copy parented elsewhere returns to the pool a frame later. PreInstantiate adds
 * templates and tops up their copies. The tests read the pool's own lists, where objectNames gives
 * a template's index into objects.
 */
#include "presentation/pools/QuorvantaObjectPool.h"

#include "PresentationTestSupport.h"
#include "platform/assets/Resources.h"

using namespace platform;
using quorvanta::ObjectPool;
using testsupport::Probe;

namespace {

class QuorvantaObjectPoolTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        // Both files are written before Load because the scene refers to World/Robot. The
        // parenthesis in this name matters for the tests of name cutting.
        content.Write("templates/World/Box (Big).json", R"({"components": [{"type": "Probe"}]})");
        content.Write("templates/World/Robot.json", R"({"components": [{"type": "Probe"}]})");
        scene = Load(R"({"objects": [
            {"name": "Pool", "components": [{"type": "quorvanta.ObjectPool", "pooledTemplateModels": [
                {"objectTemplate": "Templates/Coin", "minimumCount": 2},
                {"objectTemplate": {"template": "World/Robot"}}]}]},
            {"name": "Farm"},
            {"name": "Templates", "active": false, "children": [{"name": "Coin", "components": [{"type": "Probe"}]}]}]})");
        pool = scene->FindObject("Pool")->GetComponent<ObjectPool>();
        loaded = 0;
        // Added before the first step, since the pool loads and raises the event when it starts.
        pool->OnPoolLoaded.AddListener([this] { ++loaded; });
        Step();  // the pool starts
    }
    GameObject* Template(const std::string& path) { return Resources::Current().Load<GameObject>(path); }
    Scene* scene = nullptr;
    ObjectPool* pool = nullptr;
    int loaded = 0;
};

}  // namespace

TEST_F(QuorvantaObjectPoolTest, StartMakesTheMinimumCopiesFreeUnderThePool) {
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(pool->objectNames, (std::map<std::string, int>{{"Coin", 0}, {"Robot", 1}}));
    ASSERT_EQ(pool->objects[0].size(), 2u);
    // Robot gives no minimumCount and still gets one copy.
    ASSERT_EQ(pool->objects[1].size(), 1u);
    GameObject* coin = pool->objects[0][0].Get();
    EXPECT_EQ(coin->name(), "Coin") << "copies carry the template's name";
    EXPECT_EQ(coin->parent(), pool->gameObject());
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(pool->IsKnown(coin));
    EXPECT_FALSE(pool->IsUsed(coin));
    EXPECT_TRUE(coin->GetComponent<Probe>()->injectedBeforeAwake) << "through the scene's container";
}

TEST_F(QuorvantaObjectPoolTest, CopiesAreReusedOnlyWhenGivenBackInactive) {
    GameObject* a = pool->getObject("Coin");
    // A name with the clone suffix finds the same template, and the second of the two minimum
    // copies is handed out.
    GameObject* b = pool->getObject("Coin(Clone)");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(pool->IsUsed(a));
    pool->unloadObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->getObject("Coin"), a);

    pool->unloadObject(b, false);
    EXPECT_TRUE(b->activeSelf());
    // a is in use and b was given back active, so a third copy is made; passing false hands it out
    // still inactive.
    GameObject* c = pool->getObject("Coin", false);
    EXPECT_NE(c, b) << "a copy given back active is not handed out";
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool->objects[0].size(), 3u);
    // An unknown name and an index past the last template both give null, so callers have to check
    // the result.
    EXPECT_EQ(pool->getObject("Nothing"), nullptr);
    EXPECT_EQ(pool->getObject(7), nullptr);
}

TEST_F(QuorvantaObjectPoolTest, ADelayedReleaseKeepsTheCopyOutForTheDelay) {
    GameObject* a = pool->getObject("Coin");
    pool->unloadObject(a, true, 2);
    // At 60 steps a second, 119 steps are about 1.98 s of the 2 s delay, and two more make about
    // 2.02 s. The copy stays marked as used until then, so it is not handed out early.
    Step(119);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(pool->IsUsed(a));
    Step(2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(pool->IsUsed(a));
}

TEST_F(QuorvantaObjectPoolTest, ACopyParentedElsewhereReturnsOneFrameLater) {
    GameObject* farm = scene->FindObject("Farm");
    GameObject* a = pool->getObject("Robot");
    a->SetParent(farm);
    pool->unloadObject(a);
    // The copy is switched off and released now, but it keeps its parent until the next step.
    EXPECT_EQ(a->parent(), farm);
    Step();
    EXPECT_EQ(a->parent(), pool->gameObject());

    a = pool->getObject("Robot");
    a->SetParent(farm);
    pool->unloadObject(a);
    // Robot has a single copy, so the pool gives out the one whose return is still pending; that
    // return must then not pull it away from its new user.
    EXPECT_EQ(pool->getObject("Robot"), a) << "handed out again in the same frame";
    Step();
    EXPECT_EQ(a->parent(), farm) << "so it stays where its new user put it";

    // The immediate form puts the copy back under the pool without waiting for a step.
    pool->unloadObjectNow(a);
    EXPECT_EQ(a->parent(), pool->gameObject());
    EXPECT_FALSE(pool->IsUsed(a));
}

TEST_F(QuorvantaObjectPoolTest, PreInstantiateLearnsTemplatesAndTopsUpToTheMinimum) {
    GameObject* coinTemplate = scene->FindObject("Templates/Coin");
    pool->getObject("Coin");
    // One of the two coins is out, so a minimum of 3 needs one more copy: 1 used + 1 free + 1 new
    // = 3.
    pool->PreInstantiate({{coinTemplate, 3}, {Template("World/Box (Big)"), 2}});
    EXPECT_EQ(pool->objects[0].size(), 3u) << "used and free copies both count";
    EXPECT_EQ(pool->pooledTemplateModels[0].minimumCount, 3);
    ASSERT_EQ(pool->objectNames.count("Box (Big)"), 1u);
    // Coin has index 0 and Robot 1, so a newly learned template goes to the end, at 2.
    EXPECT_EQ(pool->objectNames["Box (Big)"], 2);
    EXPECT_EQ(pool->objects[2].size(), 2u);

    pool->PreInstantiate({{coinTemplate, 1}});
    EXPECT_EQ(pool->objects[0].size(), 3u) << "a smaller minimum makes nothing";
    EXPECT_EQ(pool->pooledTemplateModels[0].minimumCount, 1) << "and lowers the stored one";
}

TEST_F(QuorvantaObjectPoolTest, CopyNamesAreCutBeforeTheirFirstParenthesis) {
    // A name without the clone suffix is kept whole, even with other parentheses. With the suffix,
    // the cut falls at the first parenthesis, so "Box (Big)(Clone)" becomes "Box " with its
    // trailing space.
    const std::pair<const char*, const char*> cases[] = {
        {"Coin(Clone)", "Coin"}, {"Coin", "Coin"}, {"Box (Big)(Clone)", "Box "}, {"Box (Big)", "Box (Big)"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ObjectPool::RemoveCloneSubstring(in), out) << in;

    pool->PreInstantiate({{Template("World/Box (Big)"), 1}});
    GameObject* box = pool->objects[2][0].Get();
    EXPECT_EQ(box->name(), "Box ");
    EXPECT_EQ(pool->getObject(box->name()), nullptr) << "such a copy does not find its template by name";
    // Lookup does not use that cut: it finds the template from the full name with the suffix,
    // where "Box " would match nothing.
    EXPECT_EQ(pool->getObject("Box (Big)(Clone)"), box);
}
