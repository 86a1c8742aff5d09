#include "render/ships/wake_mesh.h"
#include "engine/assets/mesh_data.h"
#include "render/ships/wake_trail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Her port arm alone, with crests of the given ages that each live 3 seconds.
WakeTrail PortCrests(std::initializer_list<double> ages) {
    WakeTrail trail;
    for (const double age : ages)
        trail.crests[0].push_back({{{-1, 2}, {-1, 0}, 0, 100 - age, 3, 0.3f}, 1, 0.2f, 0.5f});
    return trail;
}

TEST(WakeMesh, AnArmFadesOutAtItsLastCrest) {
    constexpr int Columns = 5;
    constexpr int Middle = 2;  // the ridge's full-alpha column
    const float strength = std::min(WakeTuning::CrestAK * 0.3f, 0.95f);
    const auto fresh = [&](float spent) { return std::pow(1 - spent, 1.2f) * strength; };
    struct Case {
        std::initializer_list<double> ages;
        int knots;  // the shoulder and the crests drawn
        float beforeLast;
    };
    const Case cases[] = {
        // A crest at the end of its life is drawn once more, unseen, and ends the arm.
        {{1, 2, 3, 4}, 4, fresh(2.0f / 3)},
        // Live to its end, the arm is faded over its last two crests.
        {{1, 2}, 3, 0.6f * fresh(1.0f / 3)},
    };
    for (const Case& test : cases) {
        WakeFrame frame = SlickOnly(2);
        frame.slA = 0;
        frame.armNow = 0.3f;
        frame.hArm = 0.2f;
        frame.wArm = 0.5f;
        MeshData mesh;
        BuildWakeMesh(mesh, frame, PortCrests(test.ages), {.collar = false});
        const int rows = 2 * (test.knots - 1) + 1;
        ASSERT_EQ(mesh.positions.size(), Columns * rows) << test.knots << " knots";
        const auto alphaAt = [&](int row) { return mesh.colors[Columns * row + Middle].a; };
        EXPECT_EQ(alphaAt(rows - 1), 0);
        EXPECT_NEAR(alphaAt(rows - 3), test.beforeLast, 1e-5f) << test.knots << " knots";
    }
}

}  // namespace
}  // namespace Korvane
