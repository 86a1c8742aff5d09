/*
 * Checks the generated shapes by counting their triangles or vertices and by measuring their
 * bounds, with z pointing down, so the top of a shape is its smallest z.
 */
#include "render/towns/mesh_builder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Korvane {
namespace {

TEST(MeshBuilder, RoundShapesHaveSidesAndALidOrComeToAPoint) {
    const auto triangles = [](int sides, float topRadius) {
        MB builder;
        builder.Frustum({0, 0}, sides, {1, 0}, {topRadius, 1}, 0, Colors::White);
        return Count(builder.Data().indices) / 3;
    };
    EXPECT_EQ(triangles(0, 1), 0);
    // A top radius up to 0.001 counts as a point and takes one triangle a side. Just above it,
    // five sides need two each and the lid five more: 15.
    EXPECT_EQ(triangles(5, 0.001f), 5);
    EXPECT_EQ(triangles(5, 0.0011f), 15);

    MB dome;
    dome.Dome({0, 0}, 2, 1, Colors::White, 8);
    const Bounds bounds = Bounds::Of(dome.Data().positions);
    EXPECT_FLOAT_EQ(bounds.max.z, -1);
    EXPECT_FLOAT_EQ(bounds.min.z, -3.3f);
}

TEST(MeshBuilder, HouseStandsTurnedOnItsBaseUnderItsRoof) {
    const std::tuple<MB::Roof, int, float, float> cases[] = {
        {MB::Roof::Flat, 30, 4, 2}, {MB::Roof::Gable, 42, 6, 2.5f}, {MB::Roof::Pyramid, 36, 6, 2}};
    for (const auto& [roof, vertices, top, reach] : cases) {
        MB builder;
        // The quarter turn lays the width of 4 along y and the depth of 2 along x. The top is lift
        // 1 + height 3, plus 2 for a pitched roof; the gable's reach is 2 + 0.5 overhang.
        builder.House({.centre = {10, 20},
                       .width = 4,
                       .depth = 2,
                       .height = 3,
                       .rotation = Pi / 2,
                       .roofKind = roof,
                       .roofHeight = 2,
                       .lift = 1,
                       .overhang = 0.5f});
        const Bounds bounds = Bounds::Of(builder.Data().positions);
        EXPECT_TRUE(builder.Data().Valid());
        EXPECT_EQ(Count(builder.Data().positions), vertices);
        EXPECT_LT(Distance(bounds.min, Vec3(9, 20 - reach, -top)), 1e-4f);
        EXPECT_LT(Distance(bounds.max, Vec3(11, 20 + reach, -1)), 1e-4f);
    }
}

}  // namespace
}  // namespace Korvane
