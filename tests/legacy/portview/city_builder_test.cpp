#include "legacy/portview/city_builder.h"

#include "engine/render/shader_values.h"
#include "legacy/portview/street_cfg.h"
#include "support/offscreen_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Korvane {
namespace {

constexpr float U = 1;

// A city of unit u = 1 on the centre line x = 0, with the street shader at hand.
struct City {
    OffscreenEngine engine{32, 32};
    CityBuilder b{CityStyle::For(nullptr), U, 30, 7, 0, -20};

    City() {
        b.quayHalf = 2;
        b.sty = StreetStyle::ForKind(1);
    }

    // Two rows of five slots, as the view places them: the front row at y = 1.5, the back at
    // 5.5, which leaves 2.72 u between the rows and puts the main street at 3.5.
    void TwoRows() {
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 5; ++i)
                b.RecordSlot(i == 2 && row == 0 ? "market" : "tavern", -4.4f + 2.2f * i,
                             row == 0 ? 1.5f : 5.5f, 1.6f, 2, true);
    }

    std::size_t PathsFromDoors() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(b.roads, [](const CityBuilder::Road& r) { return r.isPath; }));
    }
};

TEST(CityStreets, AStreetIsSplitWhereItLeavesTheLandOrMeetsALandmark) {
    struct Case {
        const char* what;
        std::vector<Vec2> line;
        const char* landmark;  // on (0, 3), or none
        bool cut;
        std::size_t roads;
        bool firstFadesAtStart, firstFadesAtEnd;
    };
    const std::vector<Case> cases{
        {"from the sea inland", {{0, -3}, {0, 2}}, nullptr, false, 1, true, false},
        {"through a church, cut", {{0, 1}, {0, 6}}, "church", true, 2, false, true},
        {"through a church, not cut", {{0, 1}, {0, 6}}, "church", false, 1, false, false},
        {"through a warehouse", {{0, 1}, {0, 6}}, "warehouse", true, 1, false, false},
        {"too short to keep", {{0, 1}, {0, 1.2f}}, nullptr, false, 0, false, false},
    };
    for (const Case& c : cases) {
        City city;
        if (c.landmark) city.b.RecordLandmark(c.landmark, 0, 3, 1.5f);
        city.b.AddRoad(c.line, 0.1f, StreetSurf::Cobbles, false, false, c.cut, 1);
        ASSERT_EQ(city.b.roads.size(), c.roads) << c.what;
        if (c.roads == 0) continue;
        const CityBuilder::Road& first = city.b.roads.front();
        EXPECT_EQ(first.fadeA, c.firstFadesAtStart) << c.what;
        EXPECT_EQ(first.fadeB, c.firstFadesAtEnd) << c.what;
        for (const Vec2& p : first.p)
            EXPECT_GT(city.b.TerrainH(p.x, p.y), 0.001f) << c.what;
        if (c.roads == 2) {
            EXPECT_TRUE(city.b.roads[1].fadeA) << c.what;
        }
    }
}

TEST(CityStreets, WithoutTwoRowsOnlyTheQuayTerracesAndTheirConnectorsArePlanned) {
    City city;
    city.b.RecordSlot("market", 0, 1.5f, 1.6f, 2, true);
    city.b.PlanStreets(8);
    ASSERT_TRUE(city.b.streetsPlanned) << city.b.streetNote;
    ASSERT_FALSE(city.b.yT.empty());
    EXPECT_FLOAT_EQ(city.b.yT[0], 3.8f * U);
    EXPECT_TRUE(city.b.discs.empty());  // no square before the market
    for (const CityBuilder::Road& road : city.b.roads) {
        EXPECT_FALSE(road.deco);
        // The quay street at 0.24 u, or a terrace street or connector behind 3.8 u less its bend.
        const bool quay =
            std::abs(road.bb.y - 0.24f) < 1e-4f && std::abs(road.bb.w - 0.24f) < 1e-4f;
        EXPECT_TRUE(quay || road.bb.y > 3.8f - 0.2f) << road.bb.y;
    }
}

TEST(CityStreets, TheTierDecidesTheCrossStreetsOfTheDecorativeStrip) {
    const auto across = [](int tier) {
        City city;
        city.b.tier = tier;
        city.TwoRows();
        city.b.PlanStreets(9);
        EXPECT_TRUE(city.b.streetsPlanned);
        // Decorative streets that run along the shore between the two rows' edges, 2.14 and 4.86.
        std::vector<float> lines;
        for (const CityBuilder::Road& r : city.b.roads) {
            const float y = (r.bb.y + r.bb.w) / 2;
            if (r.deco && r.bb.z - r.bb.x > r.bb.w - r.bb.y && y > 2.14f && y < 4.86f &&
                std::ranges::none_of(lines, [y](float l) { return std::abs(l - y) < 0.1f; }))
                lines.push_back(y);
        }
        return lines.size();
    };
    EXPECT_EQ(across(0), 1u);  // the main street alone
    EXPECT_EQ(across(3), 3u);  // and two more
}

TEST(CityStreets, FootpathsStopAtTheirLimitAndNeverJoinOtherPaths) {
    City city;
    StreetStyle style = StreetStyle::ForKind(1);
    style.footProb = 1;
    style.footMaxD = 3;
    city.b.sty = style;
    city.b.AddRoad(CityBuilder::Line(-8, 2, 8, 2), 0.1f, StreetSurf::Cobbles, false, false, false,
                   1);
    city.b.streetsPlanned = true;
    for (int i = 0; i < 12; ++i)
        city.b.doors.emplace_back(-6 + i, 3.2f);
    const int kept = StreetCfg::MaxFootpaths;
    StreetCfg::MaxFootpaths = 5;
    city.b.MakeFootpaths();
    StreetCfg::MaxFootpaths = kept;
    EXPECT_EQ(city.PathsFromDoors(), 5u);
    // A path lies nearer to this door than the street, and is passed over.
    const CityBuilder::Nearest nearest = city.b.NearestRoad({-6, 3.2f});
    ASSERT_TRUE(nearest.found);
    EXPECT_NEAR(nearest.q.y, 2, 1e-4f);
    EXPECT_FLOAT_EQ(nearest.hw, 0.1f);
}

TEST(CityStreets, RibbonsFadeTheirEndsWidenAtBendsAndSquaresStopAtTheQuay) {
    City city;
    CityBuilder::Ribbon straight;
    CityBuilder::Road road;
    road.p = {{0, 2}, {2, 2}};
    road.hw = 0.2f;
    road.fadeA = road.fadeB = true;
    city.b.EmitRoad(straight, road, 1);
    ASSERT_EQ(straight.v.size(), 8u);   // four rings
    EXPECT_EQ(straight.t.size(), 18u);  // three quads
    // The faded rings lie 2.2 hw (at least 0.3 u) beyond the ends, at 0.85 of the width.
    EXPECT_FLOAT_EQ(straight.v[0].x, -0.44f);
    EXPECT_FLOAT_EQ(std::abs(straight.v[0].y - straight.v[1].y), 2 * 0.85f * 0.2f);
    EXPECT_FLOAT_EQ(straight.uv1[0].y, 0);
    EXPECT_FLOAT_EQ(straight.uv1[2].y, 1);

    CityBuilder::Ribbon bend;
    road.p = {{0, 2}, {2, 2}, {2, 4}};
    road.fadeA = road.fadeB = false;
    city.b.EmitRoad(bend, road, 1);
    ASSERT_EQ(bend.v.size(), 6u);
    const float corner = Length(Vec2(bend.v[2]) - Vec2(bend.v[3])) / 2;
    EXPECT_NEAR(corner, 0.2f * std::sqrt(2.0f), 1e-4f);

    CityBuilder::Ribbon square;
    city.b.EmitDisc(square, {{0, 0}, 1, StreetSurf::Flagstone}, 1);
    ASSERT_EQ(square.v.size(), 17u);
    for (std::size_t i = 1; i < square.v.size(); ++i)  // the rim, after the centre
        EXPECT_GE(square.v[i].y, 0.04f * U - 1e-6f);
    EXPECT_FLOAT_EQ(square.v[5].y, 1);  // a quarter of the way round, inland
}

TEST(CityGround, TheTownTexturesAreLookedForOnceAndTheTileIsPublishedEachTime) {
    OffscreenEngine engine(32, 32);
    CityBuilder first(CityStyle::For(nullptr), 2, 30, 1, 0, -20);
    CityBuilder second(CityStyle::For(nullptr), 3, 30, 1, 0, -20);
    EXPECT_EQ(TownTex::Tries(), 1);
    EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat("_TownTile"), 3);
    // No town textures are packaged, so the town shader draws none.
    EXPECT_FALSE(TownTex::On());
    EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat("_TownTexOn"), 0);
}

TEST(CityGround, TheMeshAgreesWithTheHeightFieldAndTheHazeHasItsBounds) {
    EXPECT_EQ(CityBuilder::Steps(0, 0.5f, 1, 1, 0), (std::vector<float>{0, 0.5f}));
    City city;
    EXPECT_FLOAT_EQ(city.b.Hgt(0, -0.1f), 0);  // the quay stands at the water line
    city.b.BuildGround(-20, 20);
    for (std::size_t j = 0; j < city.b.gY.size(); j += 7)
        for (std::size_t i = 0; i < city.b.gX.size(); i += 3)
            EXPECT_NEAR(city.b.TerrainH(city.b.gX[i], city.b.gY[j]),
                        city.b.Hgt(city.b.gX[i], city.b.gY[j]), 1e-3f);
    // No cell of the ground lies wholly at sea level: the sea mesh covers those.
    const MeshData& ground = city.b.terr.Data();
    for (std::size_t t = 0; t + 5 < ground.positions.size(); t += 6) {
        float highest = 0;
        for (std::size_t k = t; k < t + 6; ++k)
            highest = Max(highest, -ground.positions[k].z);
        EXPECT_GT(highest, 0.0001f);
    }
    const Vec3 eye = city.b.camPos;
    EXPECT_EQ(city.b.HazeT(eye + Vec3(0, 4.9f * 30, 0)), 0);
    EXPECT_EQ(city.b.HazeT(eye + Vec3(0, 71 * 30, 0)), 0.75f);
}

TEST(CityHouses, DecorativeHousesKeepToTheirLimitAndOffTheShore) {
    const auto decorative = [](bool planned) {
        City city;
        city.b.tier = 1;
        city.b.decoK = 0.5f;
        city.TwoRows();
        city.b.PlanStreets(9);
        city.b.streetsPlanned = planned && city.b.streetsPlanned;
        city.b.BuildGround(-30, 30);
        const bool kept = StreetCfg::NoFiller;
        StreetCfg::NoFiller = true;
        city.b.BuildTown(-12, 12, 14);
        StreetCfg::NoFiller = kept;
        EXPECT_TRUE(city.b.doors.empty());  // no filler house, so no door
        for (const CityBuilder::Rect4& h : city.b.houses)
            for (const Vec2& corner : {Vec2(h.x0, h.y0), Vec2(h.x1, h.y0), Vec2(h.x0, h.y1)})
                EXPECT_GT(city.b.TerrainH(corner.x, corner.y), 0.02f * U);
        return city.b.houses.size();
    };
    const std::size_t built = decorative(true);
    EXPECT_GT(built, 0u);
    EXPECT_LE(built, 80u);  // 160 for the tier, halved
    EXPECT_EQ(decorative(false), 0u);
}

}  // namespace
}  // namespace Korvane
