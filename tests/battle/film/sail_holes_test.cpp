#include "battle/film/film_sail_holes.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

namespace Korvane::Battle::Director {
namespace {

// A ship's rig with a square sail 10 by 10 across her at the origin, facing fore and aft, and a
// jib named as a sail but without texture coordinates.
class SailHolesTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& rig = SceneObject::Create("rig");
        SceneObject& sail = SceneObject::Create("ship_main_sail", &rig);
        sail.SetLocalScale(10);
        // The quad lies in x-y; turned, it stands upright across the ship (x-z).
        sail.SetLocalRotation(AngleAxis(90, {1, 0, 0}));
        main = &sail.Add<MeshRenderer>(Primitives::Quad());
        SceneObject& yard = SceneObject::Create("ship_main_sail_yard", &rig);
        yard.SetLocalScale(10);
        yard.SetLocalRotation(AngleAxis(90, {1, 0, 0}));
        yard.Add<MeshRenderer>(Primitives::Quad());
        MeshData bare = Primitives::Quad()->Data();
        bare.uv0.clear();
        SceneObject& jib = SceneObject::Create("ship_jib_sail", &rig);
        jib.SetLocalPosition({0, 30, 0});
        jib.SetLocalScale(10);
        jib.SetLocalRotation(AngleAxis(90, {1, 0, 0}));
        jib.Add<MeshRenderer>(Mesh::Create(std::move(bare)));
        holes = std::make_unique<BattleSailHoles>(rig);
    }
    void TearDown() override { Scene::Clear(); }

    int Shown() const { return static_cast<int>(main->overrides.GetFloat("_HoleN")); }

    MeshRenderer* main = nullptr;
    std::unique_ptr<BattleSailHoles> holes;
};

TEST_F(SailHolesTest, BallsTearHolesSizedToTheCloth) {
    // A 0.13 m ball flying forward through the sail's middle, scaled by its diameter.
    holes->Trace({0, 0.5f, 0}, {0, 60, 0}, 0.13f, 0, 0);
    ASSERT_EQ(holes->Count(), 1);
    ASSERT_EQ(Shown(), 1);
    const std::span<const float> hole = main->overrides.GetFloats("_Holes");
    ASSERT_EQ(hole.size(), 64u);
    EXPECT_NEAR(hole[0], 0.5, 1e-4);
    EXPECT_NEAR(hole[1], 0.5, 1e-4);
    EXPECT_NEAR(hole[2], (2.7 * 0.13 + 0.2) / 10, 1e-4) << "0.551 m on a 10 m cloth";
    EXPECT_NEAR(hole[3], hole[2], 1e-6);

    // Chain shot slashes it: long across, narrow up and down.
    holes->Trace({-3, 0.5f, -3}, {0, 1, 0}, 0.13f, 1.2f, 0.75f);
    ASSERT_EQ(holes->Count(), 2);
    const std::span<const float> slash = main->overrides.GetFloats("_Holes");
    EXPECT_NEAR(slash[6], 0.075, 1e-4);
    EXPECT_NEAR(slash[7], 0.7 * 0.6 / 10, 1e-4);
}

TEST_F(SailHolesTest, WhatMissesOrRepeatsOrOverflowsTearsNothingMore) {
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 dir;
        int count;  // holes after it
    };
    const Case cases[] = {
        {"through the middle", {0, 0.5f, 0}, {0, 1, 0}, 1},
        {"again beside the first", {0.1f, 0.5f, 0.1f}, {0, 1, 0}, 1},
        {"a miss ending within 4 m of a corner", {6.5f, 1, 6.5f}, {0, 1, 0}, 2},
        {"a miss far from every corner", {30, 1, 0}, {0, 1, 0}, 2},
        {"ending more than 46.5 m past the sail", {0, -60, 2}, {0, 1, 0}, 2},
        {"no direction", {0, 0.5f, 2}, {0, 0, 0}, 2},
        {"through the jib, which has no texture", {0, 30.5f, 0}, {0, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        holes->Trace(c.at, c.dir, 0.13f, 0, 0);
        EXPECT_EQ(holes->Count(), c.count) << c.what;
    }
    // A corner's hole is sized by the whole sail.
    EXPECT_NEAR(main->overrides.GetFloats("_Holes")[6], 0.551 / 10, 1e-4);

    for (int i = 0; i < 20; ++i)
        holes->Trace({-4.5f + 0.6f * (i % 16), 0.5f, -4 + 2.0f * (i / 8)}, {0, 1, 0}, 0.01f, 0, 0);
    EXPECT_EQ(holes->Count(), BattleSailHoles::Max) << "a sail holds 16 holes";
    EXPECT_EQ(Shown(), BattleSailHoles::Max);
}

}  // namespace
}  // namespace Korvane::Battle::Director
