/*
 * Casts rays at two box colliders, one solid and one a trigger, and checks the distances, normals
 * and points that come back. The fixture builds both boxes in the shared scene before a test and
 * clears the scene after it. Hits are expected nearest first, and triggers count only when asked
 * for. No frame is run, so a cast has to see the scene as it stands at that moment.
 */
#include "engine/render/mesh_collider.h"

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Korvane {
namespace {

class MeshColliderTest : public testing::Test {
protected:
    // A 2 x 2 x 2 box at the origin, turned a quarter about z, and a trigger box of the same size
    // 10 north of it.
    void SetUp() override {
        SceneObject& box = SceneObject::Create("box");
        box.SetLocalScale(2);
        box.SetLocalRotation(AngleAxis(90.0f, {0, 0, 1}));
        solid = &box.Add<MeshCollider>(Primitives::Cube());
        SceneObject& zone = SceneObject::Create("zone");
        zone.SetLocalPosition({0, 10, 0});
        zone.SetLocalScale(2);
        trigger = &zone.Add<MeshCollider>(Primitives::Cube());
        trigger->isTrigger = true;
    }
    void TearDown() override { Scene::Clear(); }

    // Both belong to objects in the scene and are gone once TearDown has cleared it.
    MeshCollider* solid = nullptr;
    MeshCollider* trigger = nullptr;
};

TEST_F(MeshColliderTest, RaysMeetTheNearestFaceFromEitherSide) {
    struct Case {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        float reach;
        bool triggers;
        std::vector<float> distances;  // of the colliders met, nearest first
        // The normal faces the side the ray comes from. From inside the box, the far face at x = 1
        // therefore gives (-1, 0, 0).
        Vec3 firstNormal;
    };
    const Case cases[] = {
        {"from the west", {-5, 0, 0}, {1, 0, 0}, 50, false, {4}, {-1, 0, 0}},
        {"from inside, through the far face", {0, 0, 0}, {1, 0, 0}, 50, false, {1}, {-1, 0, 0}},
        {"slanting down onto the top",
         {0, -3, -4},
         {0, 0.6f, 0.8f},
         50,
         false,
         {3.75f},
         {0, 0, -1}},
        {"passing beside it", {-5, 1.5f, 0}, {1, 0, 0}, 50, false, {}, {}},
        {"stopping short of it", {-5, 0, 0}, {1, 0, 0}, 3.9f, false, {}, {}},
        {"pointing away", {-5, 0, 0}, {-1, 0, 0}, 50, false, {}, {}},
        {"north, without triggers", {0, -5, 0}, {0, 1, 0}, 50, false, {4}, {0, -1, 0}},
        {"north, with triggers", {0, -5, 0}, {0, 1, 0}, 50, true, {4, 14}, {0, -1, 0}},
    };
    // The slanting ray starts at z = -4 and falls 0.8 per unit to the top at -1: 3 / 0.8 = 3.75.
    // By then y is -0.75, still on the box. Going north from -5, the solid face at -1 is 4 away
    // and the trigger's at 9 is 14 away.
    for (const Case& c : cases) {
        const auto hits = Physics::RayCastAll({c.origin, c.direction}, c.reach, c.triggers);
        ASSERT_EQ(hits.size(), c.distances.size()) << c.what;
        for (size_t i = 0; i < hits.size(); ++i)
            EXPECT_NEAR(hits[i].hit.distance, c.distances[i], 1e-4) << c.what;
        if (hits.empty()) continue;
        // The solid box is the nearer one wherever both are met.
        EXPECT_EQ(hits[0].collider, solid) << c.what;
        EXPECT_LT(Length(hits[0].hit.normal - c.firstNormal), 1e-4) << c.what;
        EXPECT_LT(Length(hits[0].hit.point - (c.origin + c.direction * c.distances[0])), 1e-4)
            << c.what;
    }
}

TEST_F(MeshColliderTest, OnlyRunningCollidersAreMet) {
    const Ray north{{0, -5, 0}, {0, 1, 0}};
    solid->Object().SetActive(false);
    EXPECT_TRUE(Physics::RayCastAll(north, 50).empty()) << "an inactive object is not met";
    // Each state is undone before the next is tried, so an empty result has one cause.
    solid->Object().SetActive(true);
    solid->SetEnabled(false);
    EXPECT_TRUE(Physics::RayCastAll(north, 50).empty()) << "nor a disabled collider";
    solid->SetEnabled(true);
    solid->Object().SetLocalPosition({0, 3, 0});
    const auto moved = Physics::RayCastAll(north, 50);
    // The near face is now at 3 - 1 = 2, which is 7 from the start at -5. The trigger farther
    // north is in reach but is left out by default.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].hit.distance, 7, 1e-4) << "the collider follows its object";
}

}  // namespace
}  // namespace Korvane
