/*
 * Checks how many windows are lit at a given hour and which lamps and hulls the water mirrors. The
 * water tests fill a set with Begin, AddLamp and AddHull, hand it over with Apply, and then read
 * the result from the global shader values. Those values are shared by all tests here, so each
 * water test applies a set of its own before it reads.
 */
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"
#include "render/sky/night_lights.h"
#include "render/sky/water_reflections.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

float MirroredLamps() {
    return ShaderGlobals().GetVector("_WLPar").x;
}

TEST(Lamps, WindowsGoDarkAcrossMidnight) {
    // The share falls evenly after midnight. At half past twelve it is midway between 1 and 0.15,
    // which is 0.575, and the low share then lasts until just before noon.
    const std::pair<float, float> shares[] = {
        {12, 1}, {22, 1}, {0.5f, 0.575f}, {3, 0.15f}, {11.9f, 0.15f}};
    for (const auto& [hour, share] : shares) {
        EXPECT_NEAR(NightLights::WindowShare(hour), share, 1e-5f) << hour;
    }
}

TEST(Lamps, WaterMirrorsTheNearestWhateverTheirOrder) {
    WaterRefl::Set set;
    set.Begin({100, 0}, 1);
    // The distances are 1 to 15 in mixed order and twelve lamps fit, so 13, 14 and 15 must drop
    // out. The rest add up to 78.
    for (const int distance : {14, 3, 13, 1, 9, 5, 12, 7, 2, 15, 11, 4, 8, 6, 10}) {
        set.AddLamp({100, distance, 9}, Colors::White, 4);
    }
    Apply(set);
    ASSERT_EQ(MirroredLamps(), 12);
    const std::span<const float> positions = ShaderGlobals().GetFloats("_WLPos");
    float sum = 0;
    // Each lamp takes four floats, with y in the second.
    for (size_t y = 1; y < positions.size(); y += 4) {
        sum += positions[y];
    }
    EXPECT_EQ(sum, 12 * 13 / 2);
}

TEST(Lamps, WaterForgetsThemWhenNobodyFeedsIt) {
    WaterRefl::Set set;
    set.Begin({0, 0}, 1);
    set.AddLamp({1, 1, 9}, Colors::White, 4);
    Apply(set);
    // The set survives three checks without being fed again and is dropped at the fourth.
    for (const float expected : {1, 1, 1, 0}) {
        Time::Advance(0.01);
        WaterRefl::ClearIfStale();
        EXPECT_EQ(MirroredLamps(), expected);
    }
}

TEST(Lamps, AHullsLampFacesAsternAndTheHullMayHideIt) {
    const WaterRefl::Hull hull{.centre = {5, 6}, .forward = {0, 1}, .halfLength = 4, .halfBeam = 1};
    WaterRefl::Set set;
    set.Begin({0, 0}, 1);
    // This lamp lies 4 behind the hull's centre, right at the stern, so its facing is the reverse
    // of the hull's forward. It stays first in the arrays although the next lamp is nearer to the
    // viewer.
    set.AddLamp({5, 2, 9}, Colors::White, 4, 0, 0, &hull);
    set.AddLamp({1, 1, 9}, Colors::White, 4);
    set.AddHull(hull, 1);
    set.AddHull({.centre = {3, 3}, .halfLength = 2, .halfBeam = 1}, 1);  // No heading: not shown.
    Apply(set);
    const std::span<const float> hulls = ShaderGlobals().GetFloats("_WLHul");
    const std::span<const float> facing = ShaderGlobals().GetFloats("_WLDir");
    EXPECT_EQ(std::vector(hulls.begin(), hulls.begin() + 8),
              std::vector<float>({5, 6, 4, 1, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector(facing.begin(), facing.begin() + 8),
              std::vector<float>({0, -1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ShaderGlobals().GetVector("_WHullPar").x, 1);
}

}  // namespace
}  // namespace Korvane
