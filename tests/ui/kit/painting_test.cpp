/*
 * Checks the arithmetic under the painted pictures: where a canvas puts its sample points and how
 * it mixes an edge, and the signed distances of shapes, negative inside and positive outside.
 */
#include "ui/kit/canvas.h"
#include "ui/kit/shapes.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

TEST(Canvas, EachSystemOfCoordinatesPutsItsTopLeftAtTheTopLeft) {
    const std::pair<Canvas, Vec2> corners[] = {
        {Canvas::TopDown(4), {0.5f, 0.5f}},
        {Canvas::BottomUp(4), {0.5f, 3.5f}},
        {Canvas::Indexed(4), {0, 3}},
        {Canvas::Centered(4), {-0.75f, 0.75f}},
        {Canvas::Unit(4, 4), {0.125f, 0.875f}},
        {Canvas::UnitTopDown(4), {0.125f, 0.125f}},
        {Canvas::TopDown(2).Finer(2), {0.25f, 0.25f}},
    };
    for (const auto& [canvas, corner] : corners) {
        const Image image = canvas.Alpha([at = corner](Vec2 p) { return p == at; });
        EXPECT_EQ(image.At(0, 3).a, 1) << corner.x << ", " << corner.y;
    }
}

TEST(Canvas, AnEdgeKeepsItsColourAndLeavesNoDarkFringe) {
    const Color red{1, 0, 0};
    const Image image =
        Canvas::BottomUp(4).Paint([&](Vec2 p) { return p.x < 1.3f ? red : Colors::Clear; });
    // The edge at 1.3 covers about a third of this pixel, and 85 is a third of 255. Only alpha
    // falls; red stays full.
    EXPECT_EQ(ToColor32(image.At(1, 0)), (Color32{255, 0, 0, 85}));
    EXPECT_EQ(image.At(3, 0), red.WithAlpha(0));
}

TEST(Shapes, APolygonMayBeConcaveAndWoundEitherWay) {
    std::vector<Vec2> notched{{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}};
    for (int winding = 0; winding < 2; ++winding) {
        EXPECT_FLOAT_EQ(Shapes::Polygon({5, 1}, notched), -1);
        EXPECT_GT(Shapes::Polygon({5, 8}, notched), 0);
        std::ranges::reverse(notched);
    }
    // A stroke of no length is a dot: the distance 5 less half the width 2 gives 4.
    EXPECT_FLOAT_EQ(Shapes::Stroke({3, 4}, {0, 0}, {0, 0}, 2), 4);
}

}  // namespace
}  // namespace Korvane
