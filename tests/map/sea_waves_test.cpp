/*
 * Drives the wave field with made-up weather and a hand-fed clock, and checks the heights, slopes,
 * wavelengths and quality levels it reports. The fixture answers the weather hooks from its own
 * sea and wind, Run advances Time and ticks SeaWaves frame by frame, and the tests read the
 * results in between. That state is global, so the fixture resets it before and after each of its
 * tests. The tests at the end look at mesh patches and the ripple image, which need no ticks.
 */
#include "map/sea/sea_waves.h"

#include "core/scope.h"
#include "engine/platform/preferences.h"
#include "engine/render/mesh.h"
#include "engine/render/rendering.h"
#include "engine/scene/time.h"
#include "map/sea/sea_detail.h"
#include "map/sea/sea_patches.h"
#include "map/sea/sea_quality.h"
#include "stage/weather_view.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

constexpr Vec2 Fleet{19000, 13700};

class Waves : public testing::Test {
protected:
    void SetUp() override {
        SeaWaves::ResetStatics();
        // The hooks read the members when called, so a test can change sea or wind in mid-run.
        // They capture this and must be disconnected before the fixture goes.
        WeatherView::ShownSea.Connect([this](Vec2) { return sea; });
        WeatherView::ShownWind.Connect([this](Vec2) { return wind; });
    }
    void TearDown() override {
        WeatherView::ShownSea.Disconnect();
        WeatherView::ShownWind.Disconnect();
        SeaWaves::ResetStatics();
    }

    static void Run(float seconds, float frame = 0.1f) {
        for (int i = 0; i < RoundToInt(seconds / frame); ++i) {
            Time::Advance(frame);
            SeaWaves::Tick(Fleet, Fleet, true, frame);
        }
    }

    SeaState sea{2, 0.5f};
    WindSample wind{270, 0.5f};
    TempProfile profile;
};

TEST_F(Waves, TakeTheirSizeFromTheSeaAndRunWithTheWind) {
    Run(0.1f);
    EXPECT_FLOAT_EQ(SeaWaves::Height(), 0.5f);
    EXPECT_FLOAT_EQ(SeaWaves::Lam(0), 9.55f);
    EXPECT_NEAR(SeaWaves::WindTo().x, 1, 1e-5);

    // A power of two keeps Fleet plus or minus 1/32 exact in a float, whose spacing near 19000 is
    // 1/512, so the two heights are taken exactly 1/16 apart.
    constexpr float Step = 1.0f / 32;
    const float rise =
        SeaWaves::HeightAt(Fleet + Vec2(Step, 0)) - SeaWaves::HeightAt(Fleet - Vec2(Step, 0));
    EXPECT_NEAR(SeaWaves::Sample(Fleet).slope.x, rise / (2 * Step), 1e-3);

    SeaWaves::Tick(Fleet, Fleet, false, 0.1f);
    EXPECT_EQ(SeaWaves::HeightAt(Fleet), 0);
}

TEST_F(Waves, ChangeSlowlyWithTheWeather) {
    Run(0.1f);
    sea.height = 8;
    wind.from = 90;
    Run(15);
    // From 270 to 90 is a half turn. After 15 seconds the waves have made about half of it, some 6
    // degrees a second, which brings x from 1 to about 0.
    EXPECT_NEAR(SeaWaves::WindTo().x, 0, 0.1);
    EXPECT_NEAR(SeaWaves::RealHeight(), 7.85, 0.05);
    EXPECT_NEAR(SeaWaves::Lam(0), 9.55 * std::exp(0.03 * 14.5), 0.2);
}

TEST_F(Waves, StayInPlaceAsTheFleetMovesEvenAcrossTheSeam) {
    const Vec2 buoy{39990, 9000};
    // A time step of 0 holds the waves still, so a change at the buoy could only come from the
    // fleet's move. The last position, x = 4, lies beyond the seam at 40000.
    SeaWaves::Tick({39900, 9010}, buoy, true, 0);
    const float before = SeaWaves::HeightAt(buoy);
    ASSERT_GT(std::abs(before), 0.01);
    for (const Vec2& fleet : {Vec2(39997, 9020), Vec2(4, 8990)}) {
        SeaWaves::Tick(fleet, buoy, true, 0);
        EXPECT_NEAR(SeaWaves::HeightAt(buoy), before, 2e-3);
    }
}

// A sign-in or a long jump puts the fleet in other waters, where the old phases mean nothing.
TEST_F(Waves, AJumpStartsTheFieldAfreshRoundTheFleet) {
    Run(0.1f);
    const Vec2 offset(3.7f, -1.2f);
    const float before = SeaWaves::HeightAt(Fleet + offset);
    const Vec2 away = Fleet + Vec2(1500, 200);
    SeaWaves::Tick(away, away, true, 0);
    EXPECT_NEAR(SeaWaves::HeightAt(away + offset), before, 1e-4);
}

TEST_F(Waves, WithoutPhysicsKeepFixedLengthsAndRestInTheMapView) {
    const ScopedValue fixed(SeaWaves::Physical, false);
    Run(0.1f);
    EXPECT_FLOAT_EQ(SeaWaves::Lam(0), 95);
    EXPECT_FLOAT_EQ(SeaWaves::Lam(2), 33);
    const float still = SeaWaves::HeightAt(Fleet);
    for (int frame = 0; frame < 10; ++frame)
        SeaWaves::Tick(Fleet, Fleet, false, 0.1f);
    EXPECT_FALSE(SeaWaves::Active());
    SeaWaves::Tick(Fleet, Fleet, true, 0);
    EXPECT_NEAR(SeaWaves::HeightAt(Fleet), still, 1e-5) << "no time passed while it rested";
}

TEST_F(Waves, SlowFramesCostResolutionFirstAndQualityLast) {
    SeaWaves::SetQuality(5);
    SeaWaves::AutoDowngrade = true;
    Run(30, 0.3f);
    EXPECT_EQ(Rendering::RenderScale(), 1) << "stalls are not slow frames";
    Run(10);
    EXPECT_FLOAT_EQ(Rendering::RenderScale(), 0.85f);
    Run(30);
    EXPECT_FLOAT_EQ(Rendering::RenderScale(), 0.5f);
    EXPECT_EQ(SeaWaves::Quality(), 2);
    Run(40);
    EXPECT_EQ(SeaWaves::Quality(), 1);
    // The stored preference still reads 2 while the running quality is 1: the automatic step down
    // is not saved.
    EXPECT_EQ(Preferences::GetInt("SeaWaveQ"), 2);
}

TEST_F(Waves, PatchesCoverTheWholeGridOnce) {
    const SeaWaves::PolarGrid real = SeaWaves::RealGrid();
    EXPECT_EQ(real.VertexCount(), 49408);
    for (const SeaWaves::PolarGrid& grid : {real, SeaWaves::FlatGrid()}) {
        int indices = 0;
        for (const SeaPatch& patch : CutIntoPatches(grid)) {
            indices += Count(patch.mesh->Data().indices);
            for (const Vec3& vertex : patch.mesh->Data().positions) {
                ASSERT_LE(Distance(Vec2(vertex), patch.center), patch.reach * 1.001f);
            }
        }
        // Every ring but one starts a row of quads, with 6 indices to a quad: 3 rings of 4
        // segments have 12 vertices and 8 quads, so 48 indices. A patch left out or doubled would
        // change the sum.
        EXPECT_EQ(indices, 6 * (grid.VertexCount() - grid.segments));
    }
}

TEST(SeaPatch, KnowsHowFarAPointLiesOutsideIt) {
    for (const SeaPatch& patch : CutIntoPatches(SeaWaves::FlatGrid())) {
        const Vec2 outward = Normalized(patch.center);
        EXPECT_EQ(patch.DistanceTo(patch.center), 0);
        EXPECT_NEAR(patch.DistanceTo(outward * (patch.outerRadius + 5)), 5, 0.01f);
    }
}

TEST(SeaDetail, GeneratedRipplesTile) {
    const Image ripples = SeaWaves::BuildDetail(true);
    float acrossEdge = 0, spread = 0;
    for (int row = 0; row < ripples.height; ++row) {
        acrossEdge =
            Max(acrossEdge, std::abs(ripples.At(0, row).a - ripples.At(ripples.width - 1, row).a));
        spread = Max(spread, std::abs(ripples.At(0, row).a - ripples.At(100, row).a));
    }
    // A flat image would pass this check too, so the next one asks that columns 0 and 100 differ
    // clearly in some row.
    EXPECT_LT(acrossEdge, 0.06);
    EXPECT_GT(spread, 0.3);
}

}  // namespace
}  // namespace Korvane
