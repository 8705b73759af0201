// Ray casts against box colliders by layer.
#include "platform/input/Physics.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using platform::BoxCollider;
using platform::Physics;
using platform::Ray;

class PhysicsTest : public testsupport::EngineFixture {
protected:
    // The collider keeps its default size here; a test that needs another sets it on the returned
    // pointer.
    BoxCollider* Box(const std::string& name, platform::Vector3 position, const std::string& layer) {
        auto* o = scene->CreateRoot(name);
        o->transform.localPosition = position;
        o->layer = layer;
        return o->AddComponent<BoxCollider>();
    }
    platform::Scene* scene = engine.CreateScene("Map");
};

TEST_F(PhysicsTest, TheNearestColliderOnTheAskedLayersIsHit) {
    auto* nearBox = Box("Near", {0, 0, 5}, "Default");
    auto* farBox = Box("Far", {0, 0, 10}, "Gameplay");
    Box("Aside", {5, 0, 5}, "Gameplay");
    Ray ray{{0, 0, 0}, {0, 0, 1}};

    auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearBox);
    // The box is centred at z 5 and met on its near face, at 5 - 0.5 = 4.5, so a default box is
    // one unit deep.
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_EQ(hit->point, (platform::Vector3{0, 0, 4.5f}));

    hit = Physics::Raycast(ray, {"Gameplay"});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, farBox);
    // Without a layer list both layers count, but "Aside" spans x 4.5 to 5.5 and the ray stays at
    // x 0.
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
    // The far box begins at 9.5, past the limit of 5.
    EXPECT_FALSE(Physics::Raycast(ray, {"Gameplay"}, 5));

    farBox->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, {"Gameplay"}));
}

TEST_F(PhysicsTest, CollidersTurnAndScaleWithTheirObjects) {
    auto* box = Box("Belt", {0, 0, 10}, "Default");
    box->size = {1, 1, 8};
    // At z 13 the ray crosses the box, which reaches from 6 to 14. Turned, it covers only 9.5 to
    // 10.5 in z and is missed.
    Ray sideways{{-10, 0, 13}, {1, 0, 0}};
    EXPECT_TRUE(Physics::Raycast(sideways));
    box->gameObject()->transform.localEulerAngles = {0, 90, 0};  // now long along x
    EXPECT_FALSE(Physics::Raycast(sideways));
    box->gameObject()->transform.localScale = {1, 1, 1};
    box->center = {0, 0, 0};
    auto hit = Physics::Raycast(Ray{{-10, 0, 10}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    // The long side now runs from x -4 to 4, so a ray from -10 meets it after 6.
    EXPECT_NEAR(hit->distance, 6, 1e-4);
}

}  // namespace
