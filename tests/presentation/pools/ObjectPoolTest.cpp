/*
 * Follows the object pool from filling to disposal. Initialize parks the listed objects and adds
 * copies up to initialElements; Provide hands out the first free element or makes a copy; Free
 * switches an object off and parks it. The tests read pooledElements directly, where list order
 * decides which object comes next.
 */
#include "presentation/pools/ObjectPool.h"

#include "PresentationTestSupport.h"

using namespace platform;
using testsupport::Probe;

namespace {

class ObjectPoolTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        scene = Load(R"({"objects": [
            {"name": "Pool", "components": [{"type": "Pools.ObjectPool", "initialElements": 3,
               "pooledPosition": [0, -100, 0], "pooledParent": "Parked", "objectTemplate": "Templates/Coin",
               "pooledElements": ["Existing"]}]},
            {"name": "Parked"},
            {"name": "Existing", "components": [{"type": "Probe"}]},
            {"name": "Templates", "active": false, "children": [{"name": "Coin", "components": [{"type": "Probe"}]}]}]})");
        pool = scene->FindObject("Pool")->GetComponent<Pools::ObjectPool>();
        parked = scene->FindObject("Parked");
    }
    Scene* scene = nullptr;
    Pools::ObjectPool* pool = nullptr;
    GameObject* parked = nullptr;
};

}  // namespace

TEST_F(ObjectPoolTest, InitializeParksTheListedObjectsAndFillsUpOnce) {
    EXPECT_FALSE(pool->isInitialized());
    pool->Initialize();
    pool->Initialize();
    // The listed object counts towards initialElements: 1 existing + 2 copies = 3, and the second
    // Initialize adds none.
    ASSERT_EQ(pool->pooledElements.size(), 3u);
    GameObject* existing = pool->pooledElements[0].SceneObject.Get();
    EXPECT_EQ(existing->name(), "Existing");
    for (const auto& e : pool->pooledElements) {
        GameObject* o = e.SceneObject.Get();
        EXPECT_FALSE(e.IsUsed);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), parked);
        EXPECT_EQ(o->transform.localPosition, (Vector3{0, -100, 0}));
    }
    GameObject* copy = pool->pooledElements[1].SceneObject.Get();
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    EXPECT_TRUE(copy->GetComponent<Probe>()->injectedBeforeAwake) << "copies are injected through the pool's container";
}

TEST_F(ObjectPoolTest, ProvideHandsOutFreeCopiesInOrderAndGrowsByOne) {
    pool->Initialize();
    GameObject* a = pool->Provide();
    GameObject* b = pool->Provide();
    GameObject* c = pool->Provide();
    EXPECT_EQ(a->name(), "Existing");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(pool->Find(a)->IsUsed);
    EXPECT_EQ(pool->FindFree(), nullptr);
    // All three elements are in use, so this call has to make a copy.
    GameObject* d = pool->Provide();
    EXPECT_EQ(pool->pooledElements.size(), 4u) << "an exhausted pool adds exactly one copy";
    EXPECT_NE(d, c);

    // Moved and reparented first, so that the checks after Free show the pool bringing it back and
    // not a state it already had.
    a->SetParent(nullptr);
    a->transform.localPosition = {5, 5, 5};
    EXPECT_TRUE(pool->Free(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), parked);
    EXPECT_EQ(pool->Provide(), a) << "the first free element comes back";
    // The parking object is not an element of the pool, so Free refuses it.
    EXPECT_FALSE(pool->Free(scene->FindObject("Parked")));

    pool->reparentOnFree = false;
    b->SetParent(nullptr);
    pool->Free(b);
    EXPECT_EQ(b->parent(), nullptr) << "left where it is without reparentOnFree";
    pool->FreeAll();
    // b was freed before a, yet a comes first: FindFree goes by place in the list, not by order of
    // release.
    EXPECT_EQ(pool->FindFree()->SceneObject.Get(), a);
    for (const auto& e : pool->pooledElements) EXPECT_FALSE(e.IsUsed);
}

TEST_F(ObjectPoolTest, UnregisterAndDisposeDestroyCopies) {
    pool->Initialize();
    // Index 0 is the listed object, so index 1 is the first copy made from the template.
    Ref<GameObject> first = pool->pooledElements[1].SceneObject;
    EXPECT_TRUE(pool->Unregister(first.Get()));
    EXPECT_FALSE(pool->Unregister(first.Get()));
    EXPECT_EQ(pool->pooledElements.size(), 2u);
    // The element leaves the list at once, but the object is checked after a step, when its
    // destruction has taken effect.
    Step();
    EXPECT_FALSE(first);
    // With the first copy unregistered, the second has moved up from index 2 to 1.
    Ref<GameObject> other = pool->pooledElements[1].SceneObject;
    pool->Dispose();
    EXPECT_TRUE(pool->pooledElements.empty());
    Step();
    EXPECT_FALSE(other);
    // Dispose empties the list but leaves the template set, so Provide can still grow the pool
    // from nothing.
    EXPECT_NE(pool->Provide(), nullptr) << "an emptied pool makes copies again";
}

TEST_F(ObjectPoolTest, ExpandWithoutATemplateLogs) {
    pool->objectTemplate = nullptr;
    // Without a template, the result is null and the log names the object that carries the pool,
    // so a caller of Expand has to expect null.
    EXPECT_EQ(pool->Expand(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool 'Pool' has no object template to copy"));
}
