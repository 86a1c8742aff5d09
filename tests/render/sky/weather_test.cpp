/*
 * Checks the weather from the cloud grid to what the shaders receive: the cloud texture, shadows,
 * lightning, and the puff and dome meshes. Most tests set a grid or a static setting, run one step
 * and read back a texture, a shader value or a mesh. The map is 400 cells of 100 units round, so
 * several tests put the viewer or the grid across the seam where column 399 meets column 0.
 * Settings are static, so the tests that change them put them back.
 */
#include "core/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "render/sky/cloud_dome.h"
#include "render/sky/cloud_layers.h"
#include "render/sky/cloud_puffs.h"
#include "render/sky/cloud_shadows.h"
#include "render/sky/storm_cells.h"
#include "render/sky/weather_texture.h"
#include "render/sky/weather_view.h"
#include "support/cloud_grid.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

namespace Korvane::WeatherView {
namespace {

class Weather : public testing::Test {
protected:
    ~Weather() override {
        WeatherNet::Reset();
        Reset();
        // The qualifier is needed, because inside a fixture the bare name Test means the test
        // framework's base class.
        WeatherView::Test = 0;
    }

    static float LowCloudAt(int column) {
        // Cloud runs from 0 to 15 in the grid and from 0 to 1 here, so 3 reads as 0.2.
        return ShaderGlobals().GetTexture("_WxTex")->ReadBack().At(column, 0).r;
    }

    // Declared before the texture so that the engine exists when the texture is made and is still
    // there when it is destroyed.
    OffscreenEngine engine{64, 64};
    WeatherTexture texture;
};

TEST_F(Weather, QualityIsLimitedAndKept) {
    Preferences::SetInt("wx_q", 7);
    // Reset makes the quality be read from the preferences again, so both checks see the stored
    // value: 7 comes back as 3 and -2 as 0.
    Reset();
    EXPECT_EQ(Quality(), 3);
    SetQuality(-2);
    Reset();
    EXPECT_EQ(Quality(), 0);
}

TEST_F(Weather, CellsEaseToNewCloudAndKeepTheirPlaceAsTheWindowCrossesTheSeam) {
    SetCloudGrid({398, 90}, 6, {0});
    texture.Update({0, 9000}, 0.1f);
    EXPECT_FALSE(texture.HasCloud());

    // The first window covered columns 398, 399, 0, 1, 2 and 3, and this one covers 1 to 6. Its
    // column 2 is map column 3, which was in view and has to ease. Its column 3 is map column 4,
    // which is new and takes its cloud at once.
    SetCloudGrid({1, 90}, 6, {15});
    texture.Update({0, 9000}, 0.1f);
    EXPECT_LT(LowCloudAt(2), 0.1f) << "it was in the old window";
    EXPECT_EQ(LowCloudAt(3), 1) << "it has just entered";
    for (int i = 0; i < 150; ++i) {
        texture.Update({0, 9000}, 0.1f);
    }
    EXPECT_EQ(LowCloudAt(2), 1);
}

TEST_F(Weather, TextureLiesUnderTheViewerOnEitherSideOfTheSeam) {
    SetCloudGrid({395, 90}, 50, {8});
    texture.Update({39990, 9000}, 0);
    EXPECT_EQ(texture.Corner().x, 39500);
    texture.Update({10, 9000}, 0);
    // The grid starts at 39500, but this viewer has passed the seam to 10. The corner is moved
    // back by the full 40000, which gives -500.
    EXPECT_EQ(texture.Corner().x, -500);
}

TEST_F(Weather, PresetGivesWayAtOnceAndAShortGridIsNotShown) {
    SetCloudGrid({0, 90}, 23, {3});
    WeatherView::Test = 5;
    texture.Update({1100, 10000}, 0);
    EXPECT_GT(LowCloudAt(0), 0.7f);
    WeatherView::Test = 0;
    // No time passes in this update, so 0.2 can only appear if the preset's cloud is dropped
    // without easing.
    texture.Update({1100, 10000}, 0);
    EXPECT_FLOAT_EQ(LowCloudAt(0), 0.2f);

    WeatherNet::Grid.pop_back();
    // The version has to rise with the change so that the texture takes the grid in again.
    ++WeatherNet::GridVer;
    texture.Update({1100, 10000}, 0);
    EXPECT_FALSE(texture.HasCloud());
}

TEST_F(Weather, ShadowsOffClearOnlyTheirSwitchesAndCapsFollowTheirOwnSwitch) {
    ShaderValues& globals = ShaderGlobals();
    ShadowDefaults();
    EXPECT_EQ(globals.GetVector("_WxShH"), Vec4(17, 35, 70, 3));
    EXPECT_EQ(globals.GetVector("_WxNs"), Vec4(12.5f, 20, 30, 8));

    CloudDrift drift;
    // The first two drifts share _WxDr and the third goes into _WxDr2.
    drift.of = {Vec2(1, 2), Vec2(3, 4), Vec2(5, 6)};
    MountainCaps = false;
    ShadowGlobals(true, drift);
    EXPECT_EQ(globals.GetVector("_WxSh"), Vec4(1, 0.45f, 0.6f, 1));
    EXPECT_EQ(globals.GetVector("_WxCap"), Vec4(0));
    EXPECT_EQ(globals.GetVector("_WxDr2"), Vec4(5, 6, 0, 0));

    MountainCaps = true;
    // An edge of 0 is raised to 0.05, the last value in the check below.
    CapEdge = 0;
    ShadowGlobals(true, drift);
    EXPECT_EQ(globals.GetVector("_WxCap"), Vec4(0.85f, 0.6f, 2.5f, 0.05f));
    CapEdge = 0.35f;

    const Vec4 heights = globals.GetVector("_WxShH");
    ShadowGlobals(false, drift);
    EXPECT_FALSE(ShadowNow);
    EXPECT_EQ(globals.GetVector("_WxSh"), Vec4(0));
    EXPECT_EQ(globals.GetVector("_WxCap"), Vec4(0));
    // The heights and drifts keep their values, since a zero in _WxSh is what turns the shadows
    // off.
    EXPECT_EQ(globals.GetVector("_WxShH"), heights);
    EXPECT_EQ(globals.GetVector("_WxDr"), Vec4(1, 2, 3, 4));
}

// Thunder needs at least 11 in the first place, at least 9 in the fourth, and the fifth unset. The
// first case sits exactly on both limits and each of the others fails one condition.
TEST_F(Weather, OnlyHeavyRainUnderThickCloudThunders) {
    const std::pair<CloudCell, bool> cases[] = {{{11, 0, 0, 9}, true},
                                                {{10, 15, 15, 15}, false},
                                                {{15, 15, 15, 8}, false},
                                                {{15, 15, 15, 15, true}, false}};
    for (const auto& [cell, thunders] : cases) {
        SetCloudGrid({0, 0}, 1, cell);
        EXPECT_EQ(Thunder::StormCells().size(), thunders ? 1u : 0u) << cell.low;
    }
}

// The field is a square of 2 * reach + 1 cells a side: 11 gives 23 * 23 = 529. A reach of 40 is
// held at 30, giving 61 * 61 = 3721, and a negative one counts as 0, leaving the single cell.
TEST_F(Weather, TheBattleStormReachesAsFarAsSetUpToThirtyCells) {
    for (const auto& [reach, cells] : {std::pair{11, 529}, {0, 1}, {40, 3721}, {-3, 1}}) {
        Thunder::BattleCells = reach;
        EXPECT_EQ(Count(Thunder::BattleField({0, 0})), cells) << reach;
    }
    Thunder::BattleCells = 11;
}

// The viewers at 10 and 39990 are 20 apart across the seam. They must get the same flash, each in
// coordinates near their own, so the two points differ by 40000. From 38200 the cell is 1800 away
// and too far.
TEST_F(Weather, PlayersOnBothSidesOfTheSeamSeeTheSameFlashNearThem) {
    const std::vector<Thunder::Cell> cells{{0, 90}};
    const auto seenFrom = [&](float x) {
        return Thunder::NearestFlash(cells, -12345, {.viewer = {x, 9000}, .chance = 1});
    };
    const auto east = seenFrom(10);
    const auto west = seenFrom(39990);
    ASSERT_TRUE(east && west);
    EXPECT_EQ(east->hash, west->hash);
    EXPECT_NEAR(west->point.x, east->point.x + 40000, 0.01f);
    EXPECT_FALSE(seenFrom(38200));
}

TEST_F(Weather, AFailedCloudPaintingIsLoggedAndLeavesNoTexture) {
    const Log::Capture log;
    // The task keeps the exception until its result is asked for, so it is TextureOf that meets
    // it, logs it after the given prefix and returns null.
    Task<Image> failing =
        TaskPool::Inline().Run([]() -> Image { throw std::runtime_error("out of memory"); });
    EXPECT_EQ(TextureOf(failing, {}, "WxCumulus", "[WeatherView] cumulus failed: "), nullptr);
    EXPECT_EQ(log.CountContaining("[WeatherView] cumulus failed: out of memory"), 1);

    Task<Image> painted = TaskPool::Inline().Run([] { return Image(4, 4); });
    const TexturePtr texture = TextureOf(painted, {}, "WxCumulus", "unused");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "WxCumulus");
}

TEST_F(Weather, OuterPuffsSpreadFromTheOutermostRingAndTheLastFillTheInnermost) {
    // Each puff is a quad of four vertices with its ring number in z, so one vertex in four is
    // enough.
    const auto ringsOf = [](const MeshData& puffs) {
        std::vector<int> rings;
        for (size_t i = 0; i < puffs.positions.size(); i += 4) {
            rings.push_back(static_cast<int>(puffs.positions[i].z));
        }
        return rings;
    };
    const std::vector<int> sky = ringsOf(BuildPuffs(220, 1580, 6, 0.2f));
    ASSERT_EQ(sky.size(), 220u);
    // The share of 0.2 gives the innermost ring 44 of the 220 puffs. The other 176 spread over
    // five rings, about 35 each. The mesh lists them from the outermost ring inwards.
    EXPECT_EQ(std::count(sky.begin(), sky.end(), 0), 44);
    EXPECT_TRUE(std::all_of(sky.end() - 44, sky.end(), [](int ring) { return ring == 0; }));
    EXPECT_EQ(sky.front(), 5);
    EXPECT_TRUE(std::is_sorted(sky.rbegin(), sky.rend()));
    for (int ring = 1; ring <= 5; ++ring)
        EXPECT_GT(std::count(sky.begin(), sky.end(), ring), 30);

    const std::vector<int> field = ringsOf(BuildPuffs(50, 1580, 1, 0.2f));
    EXPECT_EQ(std::count(field.begin(), field.end(), 0), 50);
}

TEST_F(Weather, LayerRingsAndShapeValuesStayWithinTheirRange) {
    // A copy of the static array, put back once the limits have been tried.
    const auto rings = SkyRings;
    for (const auto& [wanted, used] : {std::pair{12, 8}, {6, 6}, {2, 2}, {1, 1}, {-3, 1}}) {
        SkyRings[0] = wanted;
        EXPECT_EQ(Rings(0), used) << wanted;
    }
    SkyLayer = false;
    EXPECT_EQ(Rings(1), 1);
    SkyLayer = true;
    SkyRings = rings;

    PhysLean = 1;
    PhysCycleS = 2;
    // The lean is held between 0 and 0.6 and the cycle is at least 10, so 1 and 2 come out as 0.6
    // and 10.
    EXPECT_EQ(CuVec(true), Vec4(1, 1, 0.6f, 10));
    PhysLean = -1;
    EXPECT_EQ(CuVec(false), Vec4(0, 0, 0, 10));
    PhysLean = 0.22f;
    PhysCycleS = 90;
    EXPECT_EQ(CuVec(true), Vec4(1, 1, 0.22f, 90));
}

TEST_F(Weather, PuffsStandInUntilTheDomeIsPaintedAndNoFrameWaitsForIt) {
    TaskPool pool(1);
    std::promise<void> busy;
    pool.Run([wait = busy.get_future().share()] { wait.wait(); });  // holds the only worker
    CloudDome dome(pool);
    EXPECT_FALSE(dome.Ready()) << "the pattern is not painted yet";
    // The only worker is held until set_value, so a Ready that waited for the painting would hang
    // here and not just return a wrong answer.
    EXPECT_FALSE(dome.Ready());
    busy.set_value();
    pool.WaitIdle();
    EXPECT_TRUE(dome.Ready());
    EXPECT_TRUE(ShaderGlobals().GetTexture("_CvTex"));
}

TEST_F(Weather, CloudDomeRunsEvenlyFromBelowTheHorizonToTheZenith) {
    const MeshData dome = BuildCloudDome();
    // There are 20 bands of 32 quads. Each row has a 33rd vertex on top of its first to close the
    // circle, and 20 * 32 * 6 gives the 3840 indices.
    ASSERT_EQ(dome.positions.size(), 21u * 33u);
    EXPECT_EQ(dome.indices.size(), 3840u);
    EXPECT_NEAR(dome.positions.front().z, std::sin(35 * DegToRad), 1e-5f);
    // The rows climb from 35 degrees below the horizon to 90 above, 125 / 20 = 6.25 apart, so the
    // second is at 28.75 below. Up is negative z, which is why these are positive and the zenith
    // is -1.
    EXPECT_NEAR(dome.positions[33].z, std::sin(28.75f * DegToRad), 1e-5f);
    EXPECT_NEAR(dome.positions.back().z, -1, 1e-5f);
    EXPECT_NEAR(Distance(dome.positions[32], dome.positions[0]), 0, 1e-5f);
    EXPECT_TRUE(dome.Valid());
}

}  // namespace
}  // namespace Korvane::WeatherView
