/*
 * Checks the typed pool, whose elements are known by a component, here a Probe, and not by their
 * object. It fills, provides and frees in list order, and a freed element goes back to its parent
 * and position.
 */
#include "presentation/pools/Pool.h"

#include "PresentationTestSupport.h"

using namespace platform;
using testsupport::Probe;

namespace {

using ProbePool = Pools::Pool<Probe>;

class PoolTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        // The pool type is registered under the name that the scene text uses, so this has to come
        // before Load.
        engine.registry().Register<ProbePool>("ProbePool");
        scene = Load(R"({"objects": [
            {"name": "Pool", "components": [{"type": "ProbePool", "initialElements": 2, "pooledParent": "Parked",
               "pooledPosition": [1, 2, 3], "objectTemplate": "T/Coin", "pooledElements": ["Existing"]}]},
            {"name": "Parked"},
            {"name": "Existing", "components": [{"type": "Probe", "label": "existing"}]},
            {"name": "T", "active": false, "children": [{"name": "Coin", "components": [{"type": "Probe", "label": "copy"}]}]}]})");
        pool = scene->FindObject("Pool")->GetComponent<ProbePool>();
    }
    Scene* scene = nullptr;
    ProbePool* pool = nullptr;
};

}  // namespace

TEST_F(PoolTest, CopiesAreKnownByTheirComponentAndAlwaysParkedWhenFreed) {
    pool->Initialize();
    // The listed Probe counts towards the two initial elements, which leaves one copy to make.
    ASSERT_EQ(pool->pooledElements.size(), 2u);
    Probe* existing = pool->pooledElements[0].sceneObject.Get();
    EXPECT_TRUE(existing->gameObject()->activeSelf()) << "listed elements are parked but left active";
    EXPECT_EQ(existing->gameObject()->parent(), scene->FindObject("Parked"));
    Probe* copy = pool->pooledElements[1].sceneObject.Get();
    EXPECT_EQ(copy->label, "copy");
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_TRUE(copy->injectedBeforeAwake);

    Probe* a = pool->Provide();
    EXPECT_EQ(a, existing);
    // Taken away from Parked, so that the parent check after Free proves a real move.
    a->gameObject()->SetParent(nullptr);
    EXPECT_TRUE(pool->Free(a));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->parent(), scene->FindObject("Parked"));
    EXPECT_EQ(a->gameObject()->transform.localPosition, (Vector3{1, 2, 3}));
    // Two calls use up both elements, and the third makes a copy: 2 + 1 = 3.
    pool->Provide();
    pool->Provide();
    EXPECT_NE(pool->Provide(), nullptr);
    EXPECT_EQ(pool->pooledElements.size(), 3u);
    pool->Initialize();
    EXPECT_EQ(pool->pooledElements.size(), 3u) << "Initialize again parks and frees, and makes no more";
    // All three were in use before the second Initialize, so finding the first one free shows that
    // it released them.
    EXPECT_EQ(pool->FindFree()->sceneObject.Get(), existing);
}
