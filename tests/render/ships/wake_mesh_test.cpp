#include "render/ships/wake_mesh.h"
#include "engine/assets/mesh_data.h"
#include "render/ships/wake_trail.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// A ship of length 10 sailing north, with a slick behind her and nothing else to draw.
WakeFrame SlickOnly(int subdivisions) {
    WakeFrame frame;
    frame.budget = {
        .side = 11, .records = 16, .subdivisions = subdivisions, .crests = 12, .slicks = 16};
    frame.now = 100;
    frame.fwd = {0, 1};
    frame.right = {1, 0};
    frame.L = 10;
    frame.aF = 5;
    frame.aB = -5;
    frame.hbW = 1.5f;
    frame.slA = 0.5f;
    return frame;
}

WakeTrail Slicks(int count) {
    WakeTrail trail;
    for (int slick = 0; slick < count; ++slick) {
        const double astern = 5 + 4 * slick;
        trail.slicks.push_back(
            {{{0, -astern}, {0, 1}, -astern, 100 - 0.5 * slick, 20, 0.5f}, 1, 0});
    }
    return trail;
}

TEST(WakeMesh, SweepsTheSlickWithTheSamplesOfItsQuality) {
    constexpr int Columns = 5;
    struct Case {
        int subdivisions;
        float pixels;  // her length on the screen
        int slicks;
        int vertices;
    };
    // The knots are her stern and the slicks; a ribbon of fewer than two draws nothing.
    const Case cases[] = {
        {3, 400, 4, Columns * (3 * 4 + 1)},
        {3, 50, 4, Columns * (3 * 4 + 1)},
        {2, 50, 4, Columns * (2 * 4 + 1)},
        {3, 50, 0, 0},
    };
    for (const Case& test : cases) {
        MeshData mesh;
        BuildWakeMesh(mesh, SlickOnly(test.subdivisions), Slicks(test.slicks),
                      {.collar = false, .pixels = test.pixels});
        EXPECT_EQ(mesh.positions.size(), test.vertices)
            << test.subdivisions << " subdivisions at " << test.pixels << " px";
    }
}

}  // namespace
}  // namespace Korvane
