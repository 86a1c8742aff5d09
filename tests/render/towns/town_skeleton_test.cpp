/*
 * Builds towns on an artificial straight coast and inspects the meshes, lamps and recorded facts
 * that come back. The fixture loads the coast into Biome before each test and unloads it
 * afterwards, since the land queries read that shared state. SiteAt then describes a port on this
 * coast, and the tests hand it to CreateSkeleton or CreateSimple. Other tests drive the drawing
 * kit Sk directly, to pin down its window, shore and road rules.
 */
#include "render/towns/town_skeleton.h"

#include "render/towns/roads.h"

#include "render/towns/simple_town.h"

#include "engine/assets/image.h"
#include "map/geo/tiled_bytes.h"
#include "map/terrain/biome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane::Towns {
namespace {

// The tests place things by adding to it for inland and subtracting from it for out to sea.
constexpr float CoastY = 9000;  // land lies north of it

// A straight coast across the whole world, the sea to the south.
class StraightCoast : public ::testing::Test {
protected:
    static constexpr int Columns = 400;
    static constexpr int Rows = 1889;  // ten units a row

    void SetUp() override {
        field = Image(Columns, Rows, PixelFormat::R8);
        for (int y = 0; y < Rows; ++y) {
            // Takes the middle of the row. Row 900 lies 5 units inland and gets 0.75, row 899 lies
            // 5 units out and gets 0.25; from 10 units off the coast the value stays at 0 or 1.
            const float units = (y + 0.5f) * 10 - CoastY;
            const float value = Clamp01(0.5f + units / 20);
            for (int x = 0; x < Columns; ++x)
                *field.Pixel(x, y) = ToByte(value);
        }
        // Kept in a member, so the data outlives the test body and is still there when TearDown
        // unloads it.
        coast = TiledBytes(field);
        Biome::LoadSdf(coast);
    }
    void TearDown() override { Biome::Unload(); }

    static Site SiteAt(PortType type, std::string culture, std::string owner = "spanish") {
        Site site{.port = {.id = "cadiz",
                           .type = type,
                           .culture = std::move(culture),
                           .owner = std::move(owner),
                           .x = 20000,
                           .y = CoastY + 4,
                           .dockX = 20000,
                           .dockY = CoastY - 20}};
        // Land is looked up from the port's town, and the sea's direction from that land, so the
        // port must be filled in first. Both need the coast to be loaded.
        site.land = FindLand(site.port.Town());
        site.sea = SeaDir(site.land);
        // The shore point lies half a unit inland and shU points straight out to sea. They are
        // written by hand, so a test that moves the port leaves them where they are.
        site.shB = {20000, CoastY + 0.5f};
        site.shU = {0, -1};
        site.dockW = site.shB;
        // Only 3, 1 and 0 come from here; the test of the regional capital sets 2 itself.
        site.kind = type == PortType::Capital ? 3 : type == PortType::City ? 1 : 0;
        site.elements = {PortElem::Market, PortElem::Pier, PortElem::Tavern, PortElem::Shop,
                         PortElem::Palace};
        return site;
    }

    Image field;
    TiledBytes coast;
};

// Both plans, the organic and the grid.
class EachPlan : public StraightCoast, public ::testing::WithParamInterface<bool> {
protected:
    // The coast comes first, then the switch that selects the plan. Organic is global, so TearDown
    // puts it back to true for the tests that follow.
    void SetUp() override {
        StraightCoast::SetUp();
        Organic = GetParam();
    }
    void TearDown() override {
        Organic = true;
        StraightCoast::TearDown();
    }
};
INSTANTIATE_TEST_SUITE_P(Plans, EachPlan, ::testing::Bool());

TEST_P(EachPlan, TheTownFacesTheSeaWithItsPlacesOnLandAndItsJettyInTheWater) {
    const Drawn town = CreateSkeleton(SiteAt(PortType::City, "spanish"));
    EXPECT_GT(town.tris, 300);
    EXPECT_NEAR(town.facts.inland.y, 1, 1e-4f);
    EXPECT_TRUE(town.facts.hasJetty);
    EXPECT_FALSE(LandB(town.facts.jettyTip, 0));

    std::vector<PortElem> places;
    for (const SlotRec& slot : town.facts.slots) {
        places.push_back(slot.e);
        EXPECT_TRUE(LandB(slot.c, Margin)) << static_cast<int>(slot.e);
    }
    // The order in which places were laid out does not count. The expected list must stand in the
    // enum's order, or it would not match the sorted one.
    std::ranges::sort(places);
    EXPECT_EQ(places, (std::vector{PortElem::Market, PortElem::Pier, PortElem::Tavern,
                                   PortElem::Shop, PortElem::Palace}));
    // Lamps at the windows, the tavern's and the pier's among them.
    EXPECT_GT(town.lamps.size(), 10u);
}

TEST_P(EachPlan, ARebuiltTownIsTheSame) {
    const Site site = SiteAt(PortType::Capital, "italian");
    const Drawn first = CreateSkeleton(site);
    const Drawn second = CreateSkeleton(site);
    // Exact equality of floats is meant: the same site must give the same vertices, with nothing
    // drawn from chance or left over from the first build.
    EXPECT_EQ(first.mesh.positions, second.mesh.positions);
    EXPECT_EQ(first.note, second.note);
    EXPECT_EQ(first.lamps.size(), second.lamps.size());
}

TEST_P(EachPlan, ARegionalCapitalShowsAMagistrateInThePalacesPlace) {
    Site site = SiteAt(PortType::Capital, "spanish", "");
    site.kind = 2;
    const Drawn town = CreateSkeleton(site);
    const auto palace = std::ranges::find(town.facts.slots, PortElem::Palace, &SlotRec::e);
    ASSERT_NE(palace, town.facts.slots.end());
    EXPECT_TRUE(palace->magistrate);

    // The flag is global, so it is cleared straight after the one build that needs it and before
    // any assertion can leave the test.
    RegionalPalace = true;
    const Drawn held = CreateSkeleton(site);
    RegionalPalace = false;
    const auto own = std::ranges::find(held.facts.slots, PortElem::Palace, &SlotRec::e);
    ASSERT_NE(own, held.facts.slots.end());
    EXPECT_FALSE(own->magistrate);
}

TEST_P(EachPlan, NothingIsDrawnInTheSeaButTheJetty) {
    const Drawn town = CreateSkeleton(SiteAt(PortType::Capital, "ottoman"));
    const Site site = SiteAt(PortType::Capital, "ottoman");
    int wet = 0;
    for (const Vec3& point : town.mesh.positions) {
        // Mesh points are relative to the site's land, which has to be added before they can be
        // compared with the coast.
        const Vec2 at = Vec2(point) + site.land;
        // Walls reach a little over their foot; a jetty and its posts are the only thing out.
        if (at.y < CoastY - 2) ++wet;
    }
    EXPECT_LT(wet, 60);
}

TEST_P(EachPlan, ATownBackFromTheShoreHasItsHarbourOnTheShore) {
    Site site = SiteAt(PortType::City, "spanish");
    // The town moves 30 units inland, so its land and sea must be looked up again. The shore point
    // stays, and the jetty and the pier are expected there while the centre keeps its distance.
    site.port.y = CoastY + 30;
    site.land = FindLand(site.port.Town());
    site.sea = SeaDir(site.land);
    site.atShore = false;
    const Drawn town = CreateSkeleton(site);
    EXPECT_TRUE(town.facts.hasJetty);
    EXPECT_FALSE(LandB(town.facts.jettyTip, 0));
    EXPECT_LT(Distance(town.facts.jettyTip, site.shB), 6);
    const auto pier = std::ranges::find(town.facts.slots, PortElem::Pier, &SlotRec::e);
    ASSERT_NE(pier, town.facts.slots.end());
    EXPECT_LT(Distance(pier->c, site.shB), 3);
    EXPECT_GT(Distance(town.facts.centre, site.shB), 15);
    if (GetParam()) {
        EXPECT_NE(town.note.find("continental"), std::string::npos);
    }
}

TEST_F(StraightCoast, ASimpleTownStandsOnLandAndRecordsNoPlaces) {
    const Site site = SiteAt(PortType::Capital, "ottoman");
    const std::optional<Drawn> town = CreateSimple(site);
    ASSERT_TRUE(town);
    EXPECT_GT(town->tris, 500);
    EXPECT_FALSE(town->facts.planned);
    EXPECT_TRUE(town->facts.slots.empty());
    EXPECT_EQ(CreateSimple(site)->mesh.positions, town->mesh.positions);
    // Skips the seven characters of "houses=" and reads digits up to the first other character.
    const int houses = std::stoi(town->note.substr(town->note.find("houses=") + 7));
    EXPECT_GT(houses, 10);
    EXPECT_LE(houses, 120);

    Site wet = site;
    // From 200 units out there is no ground to build on, and the answer is an empty optional.
    wet.land = {20000, CoastY - 200};
    EXPECT_FALSE(CreateSimple(wet));
}

TEST_F(StraightCoast, WindowLampsCountColumnsAndFloors) {
    struct Case {
        float width, height;
        std::size_t lamps;
    };
    // Lamps are columns times floors, and at least one. Width 3 gives 5 columns; a height of 0.7
    // is still one floor, while 0.71 makes two and so 10 lamps.
    for (const Case& c : {Case{0.2f, 0.5f, 1}, Case{3, 0.5f, 5}, Case{3, 0.7f, 5},
                          Case{3, 0.71f, 10}, Case{0.9f, 0.8f, 4}}) {
        Sk kit;
        // Lamps are gathered only once the optional holds a list. The dark kit below leaves it
        // empty, and Windows must not create one.
        kit.lamps.emplace();
        kit.Windows({20000, CoastY + 10}, c.width, 0.8f, c.height);
        EXPECT_EQ(kit.lamps->size(), c.lamps) << c.width << " " << c.height;
    }
    Sk dark;
    dark.Windows({20000, CoastY + 10}, 1, 1, 1);
    EXPECT_FALSE(dark.lamps);
}

TEST_F(StraightCoast, TheShoreFitPushesAWetFrontInland) {
    Sk kit;
    kit.s = 1;
    // The offset comes to 3.5, three units to reach the coast line and half a unit beyond it.
    kit.o = {20000, CoastY - 3};  // three units out to sea
    kit.FitShore();
    // The foot of a building needs the land a little above the coast line.
    for (const float offset : kit.off)
        EXPECT_EQ(offset, 3.5f);
    // The push stops at 8 even though that does not reach land.
    kit.o = {20000, CoastY - 40};  // no land within eight units
    kit.FitShore();
    for (const float offset : kit.off)
        EXPECT_EQ(offset, 8);
    // An index past the end takes the last offset.
    EXPECT_EQ(kit.Off(100), kit.off.back());
}

// A road is laid from 28 units on, over land; where it runs into the sea a pier of at most five
// units carries it on.
TEST_F(StraightCoast, ARoadRunsOverLandAndEndsInAShortPier) {
    // The two colours differ so that the pier's vertices can be picked out of the mesh afterwards.
    const Color road = MB::Col(0.7f, 0.6f, 0.4f), pier = MB::Col(0.2f, 0.9f, 0.1f);
    struct Case {
        Vec2 from, dock;
        int pieces;
        bool pier;
    };
    const Case cases[] = {
        {{20000, CoastY + 100}, {20027.9f, CoastY + 100}, 0, false},  // too near for a road
        {{20000, CoastY + 100}, {20028, CoastY + 100}, 10, false},    // 11 samples, all land
        {{20000, CoastY + 38}, {20000, CoastY - 22}, 12, true},       // runs into the sea
        {{20000, CoastY - 20}, {20000, CoastY - 80}, 0, false},       // all at sea
    };
    for (const Case& c : cases) {
        Sk k;
        k.woodL = pier;
        // The cheap question and the actual laying must agree: a road is possible exactly when it
        // has pieces.
        EXPECT_EQ(RoadPossible(c.from, c.dock), c.pieces > 0) << c.dock.x << " " << c.dock.y;
        EXPECT_EQ(Road(k, c.from, c.dock, 0.8f, road), c.pieces) << c.dock.x << " " << c.dock.y;
        float low = 1e9f, high = -1e9f;
        for (std::size_t i = 0; i < k.mb.Data().positions.size(); ++i) {
            if (k.mb.Data().colors[i] != pier) continue;
            low = std::min(low, k.mb.Data().positions[i].y);
            high = std::max(high, k.mb.Data().positions[i].y);
        }
        // The bounds start crossed over, so low <= high holds only if at least one vertex had the
        // pier's colour.
        EXPECT_EQ(low <= high, c.pier);
        if (c.pier) {
            EXPECT_LE(high - low, 5 + 1e-3f);
            EXPECT_LT(low, CoastY);
        }
    }
}

TEST(TownQueries, HashAndLooks) {
    EXPECT_EQ(StableHash(""), 18652613u);
    EXPECT_EQ(StableHash("lisboa"), StableHash("lisboa"));
    EXPECT_NE(StableHash("lisboa"), StableHash("lisbon"));
    EXPECT_EQ(ElemLook(PortElem::Tavern, true, false), "coffee");
    EXPECT_EQ(ElemLook(PortElem::Palace, false, true), "magistrate");
    // An element without a look of its own falls back to the shop's.
    EXPECT_EQ(ElemLook(PortElem::Estate, false, false), "shop");
    EXPECT_TRUE(Lod1Elem(PortElem::Market));
    EXPECT_FALSE(Lod1Elem(PortElem::Mansion));
    EXPECT_NEAR(PlanRot({0, 1}), 0, 1e-4f);
}

}  // namespace
}  // namespace Korvane::Towns
