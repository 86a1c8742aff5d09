// Where a ship's crew stands, and how the rig keeps them on the deck.
#include "core/format.h"
#include "render/characters/crew_rig.h"
#include "render/characters/deck_geometry.h"
#include "render/characters/ship_crew.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using namespace Deckhands;

// A flat main deck 20 m long and 3 m either side of the keel, 2 m over the model's origin, with
// a raised quarterdeck aft, as a parts description lists them.
constexpr std::string_view Decks = R"({"decks": [
    {"name": "deck", "yzw": [[-10, 2, 3], [10, 2, 3]]},
    {"name": "quarterdeck", "yzw": [[-10, 3.2, 2.5], [-7, 3.2, 2.5]]},
    {"name": "broken", "other": [1], "yzw": [[-1, 9, 1], [1, 9, 1]]}
]})";

// Takes half sizes, so a half of 10 makes a box 20 m long.
Bounds Around(Vec3 centre, Vec3 half) {
    return {centre - half, centre + half};
}

// Starboard lies to -x in this model, and z points down.
std::vector<PartBox> Parts() {
    // The starboard hull part lies at x = -3, which is what tells the builder the side. The
    // foremast is listed before the mainmast on purpose, so that their order in the result cannot
    // come from the list.
    return {{"ship_test_hull_starboard__hull", Around({-3, 0, 0}, {0.1f, 10, 2})},
            {"ship_test_foremast", Around({0, 8, -10}, {0.2f, 0.2f, 8})},
            {"ship_test_mainmast", Around({0, 3, -10}, {0.2f, 0.2f, 8})},
            {"ship_test_helm_wheel", Around({0, -5, -3}, {0.6f, 0.05f, 0.6f})}};
}

// Parts and description are separate sources: without a text the decks have to come from the
// parts, and without parts the helm, masts and sides are unknown.
Geo Built(const std::vector<PartBox>& parts, std::optional<std::string> text) {
    Geo g;
    BuildGeo(parts, "test", text, g);
    return g;
}

TEST(DeckGeometry, ReadsHelmMastsAndDecksOfTheModel) {
    const Geo g = Built(Parts(), std::string(Decks));
    ASSERT_TRUE(g.ok);
    // The sign of x on the starboard side, taken from the hull part.
    EXPECT_EQ(g.star, -1);
    ASSERT_EQ(g.decks.size(), 2u) << "the deck with a nested array is skipped";
    ASSERT_EQ(g.masts.size(), 2u);
    EXPECT_FLOAT_EQ(g.masts[0].y, 3) << "the main mast comes first";
    EXPECT_FALSE(g.tiller);
    EXPECT_EQ(g.maxFig, 11);  // 0.52 × 19 m, rounded, and the captain
    // Just abaft the wheel, on the quarterdeck, which is the higher floor there.
    EXPECT_FLOAT_EQ(g.capExt.p.y, -5 - 0.05f - 0.4f);
    // At y = -5.45 he is forward of the quarterdeck, which ends at -7, so his floor is the main
    // deck, 2 m up.
    EXPECT_FLOAT_EQ(g.capExt.p.z, 2);
    // In the helm view he moves to starboard, out of the line of sight. Places count x towards
    // starboard whichever way the model's own x runs.
    EXPECT_GT(g.capHelm.p.x, g.capExt.p.x);
    EXPECT_FALSE(g.mast.empty());
    EXPECT_FALSE(g.brace.empty());
    EXPECT_EQ(g.pump.size(), 2u);
    // Stations keep clear of the helm.
    for (const Slot& s : g.brace)
        EXPECT_FALSE(std::abs(s.p.x - g.capExt.p.x) < 0.75f && s.p.y > g.capExt.p.y - 0.3f &&
                     s.p.y < g.capExt.p.y + 4.5f);
}

TEST(DeckGeometry, ReadsEveryPointOfAProfile) {
    // Twelve points with uneven decimals and negative numbers, 3.5 m apart from y = -20.188. A
    // profile cut short would show in the count.
    std::string points;
    for (int i = 0; i < 12; ++i)
        points += Format("{0}[{1}, {2}, {3}]", i ? ", " : "", -20.188f + 3.5f * i, 5.4f - 0.1f * i,
                         2.906f + 0.01f * i);
    Geo g;
    ParseDecks(
        Format(R"({{"decks": [{{"name": "deck", "internal": false, "yzw": [{0}]}}]}})", points), g);
    ASSERT_EQ(g.decks.size(), 1u);
    EXPECT_EQ(g.decks[0].ys.size(), 12u);
    EXPECT_FLOAT_EQ(g.decks[0].y0, -20.188f);
    EXPECT_FALSE(g.decks[0].inner);
}

TEST(DeckGeometry, WithoutHelmOrSidesTheCaptainStandsAftOnTheKeel) {
    // With no hull part to tell the side, x is taken to run to starboard. With no helm he stands
    // 15 % of the deck's length from its after end: 3 m along 20 m, at y = -7.
    const Geo g = Built({}, std::string(Decks));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.star, 1);
    EXPECT_FLOAT_EQ(g.capExt.p.x, 0);
    EXPECT_FLOAT_EQ(g.capExt.p.y, -10 + 0.15f * 20);
}

TEST(DeckGeometry, FallsBackOnTheDeckMeshOrGivesUp) {
    // The mesh's box reaches from z = -1.9 to -2.1. As z points down, its upper face is 2.1 m
    // above the origin, and that is the floor.
    const Geo fromMesh = Built({{"ship_test_deck__deck", Around({0, 0, -2}, {3, 8, 0.1f})}}, {});
    EXPECT_TRUE(fromMesh.ok);
    EXPECT_FLOAT_EQ(fromMesh.fbZ, 2.1f);
    const Geo none = Built({}, std::string(R"({"decks": [{"name": "deck", "yzw": [[0, 1, 2]]}]})"));
    EXPECT_FALSE(none.ok) << "a deck shorter than 2 m holds no crew";
}

TEST(DeckGeometry, GunportsCloserThanAMetreShareAGun) {
    // The two ports are on the same side, and the gaps lie either side of the one-metre limit.
    for (const auto& [gap, guns] : {std::pair{0.8f, 1}, std::pair{1.2f, 2}}) {
        const std::string text = Format(R"({{"gunports": [{{"side": "starboard", "pos": [3, 0]}},
                                     {{"side": "starboard", "pos": [3, {0}]}}],
                       "decks": [{{"name": "deck", "yzw": [[-10, 2, 3], [10, 2, 3]]}}]}})",
                                        gap);
        EXPECT_EQ(Count(Built({}, text).guns), guns) << gap;
    }
}

TEST(DeckGeometry, RailSlotsNeedRoomBesideTheMargin) {
    // Shrouds keep 0.45 from the side, and need 0.15 of deck inside that.
    for (const auto& [halfWidth, expected] : {std::pair{0.59f, 0}, std::pair{0.6f, 2}}) {
        const std::string text =
            Format(R"({{"decks": [{{"name": "deck", "yzw": [[-10, 2, {0}], [10, 2, {0}]]}}]}})",
                   halfWidth);
        const Geo g = Built({{"ship_test_mainmast", Around({0, 0, -10}, {0.2f, 0.2f, 8})}}, text);
        int shrouds = 0;
        for (const Slot& s : g.mast) {
            // The list holds the other stations by the mast too, so only those at the shrouds are
            // counted.
            if (s.pose != PShroud) continue;
            ++shrouds;
            EXPECT_NEAR(std::abs(s.p.x), 0.15f, 1e-5f);
        }
        EXPECT_EQ(shrouds, expected) << halfWidth;
    }
}

TEST(DeckGeometry, BoardersStopAtTwentyEightPlaces) {
    // A deck 60 m long and 8 m wide, so that the limit and not the want of room ends the list.
    const std::string text = R"({"decks": [{"name": "deck", "yzw": [[-30, 2, 4], [30, 2, 4]]}]})";
    EXPECT_EQ(Count(Built({}, text).board), 28);
}

TEST(CrewStations, FillByDutyAndWeather) {
    const Geo g = Built(Parts(), std::string(Decks));
    // No hands give an empty list.
    EXPECT_TRUE(PickSlots(g, 0, Duty::Sailing, false, 0.7f).empty());

    const auto calm = PickSlots(g, 6, Duty::Sailing, false, 0.7f);
    ASSERT_EQ(calm.size(), 6u);
    // The order is the order of need: a small crew fills the lookout first, then a rope, then a
    // brace.
    EXPECT_EQ(calm[0]->pose, PLook);
    EXPECT_EQ(calm[1]->pose, PHaul);
    EXPECT_EQ(calm[2]->pose, PBrace);

    const auto storm = PickSlots(g, 10, Duty::Sailing, true, 0.7f);
    EXPECT_TRUE(std::ranges::any_of(storm, [](const Slot* s) { return s->pose == PPump; }));

    const auto boarding = PickSlots(g, 10, Duty::Boarding, false, 0.7f);
    ASSERT_EQ(boarding.size(), 10u);
    // Of ten hands seven go to board and three stay at the guns.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(boarding[i]->pose, i < 7 ? PBoard : PGun) << i;

    for (const auto& list : {calm, storm, boarding}) {
        for (size_t a = 0; a < list.size(); ++a) {
            // Each pair is compared once. Stations from different lists can lie close together, so
            // the picking itself has to keep the men at least 0.6 m apart.
            for (size_t b = a + 1; b < list.size(); ++b)
                EXPECT_GE(glm::distance(list[a]->p, list[b]->p), 0.6f);
        }
    }
}

TEST(CrewFigures, SailorsFollowFromTheirPlace) {
    Slot origin;
    // At (0, 0) the mix starts from the golden-ratio multiple of 1 alone.
    std::uint32_t h = 2654435761u;
    // The steps of the mix are written out here, so a change to the hash shows up even if it stays
    // consistent with itself. Such a change would give ships other sailors.
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    EXPECT_EQ(SailorHash(origin, 0), h);

    Figures a, b;
    // Two crews are built from the same forty places, and whatever is varied from man to man must
    // come out the same in both.
    for (int i = 0; i < 40; ++i) {
        const Slot s{Vec3(0.3f * i, 1.7f * i - 20, 2), 0, PHaul, 0};
        a.AddSailor(s, i, static_cast<Style>(i % 3));
        b.AddSailor(s, i, static_cast<Style>(i % 3));
    }
    for (size_t i = 0; i < a.figs.size(); ++i) {
        EXPECT_GE(a.figs[i].scale, 0.93f);
        EXPECT_LE(a.figs[i].scale, 1.04f);
        EXPECT_LT(a.figs[i].phase, 6.28f);
        EXPECT_EQ(a.figs[i].bn, b.figs[i].bn) << "the same place gives the same sailor";
    }
}

// Every pose, in calm, storm and at rest: the lowest corner of a figure is on its floor.
TEST(CrewRig, FiguresStandOnTheDeck) {
    const Geo g = Built(Parts(), std::string(Decks));
    Figures crew;
    crew.AddCaptain(g, Dress::EuropeanFormal);
    // Runs on across the lists, so that no two sailors share a number and the three styles take
    // turns.
    int i = 0;
    for (const auto* list : {&g.mast, &g.guns, &g.board, &g.brace, &g.pump, &g.lash}) {
        for (const Slot& s : *list) {
            crew.AddSailor(s, i, static_cast<Style>(i % 3));
            ++i;
        }
    }
    if (g.haveLook) crew.AddSailor(g.look, i++, SEuro);
    // The rig writes eight corners for each box, so the list must have this size before it is
    // filled.
    std::vector<Vec3> verts(crew.boxes.size() * 8);

    const Signals calm{};
    const Signals storm{.stormK = 1, .haulK = 1, .windX = 0.8f, .windY = -0.6f};
    const Signals still{.dockK = 1};
    // The helm view, where the captain stands at his other place, while the ship turns.
    const Signals turning{.turnK = -1, .blend = 1};
    for (const Signals& sig : {calm, storm, still, turning}) {
        for (const float t : {0.0f, 0.7f, 2.3f, 5.1f}) {
            Fill(t, sig, g, crew, verts);
            for (const Fig& f : crew.figs) {
                // Heights are the negative of z, which points down, so the lowest corner is the
                // least of -z over the figure's own boxes.
                float lowest = 1e9f;
                for (int v = 8 * f.b0; v < 8 * (f.b0 + f.bn); ++v)
                    lowest = std::min(lowest, -verts[v].z);
                // The captain's floor is read from the geometry. The same height is expected in
                // the helm view, as both his places are on the main deck here.
                const float floor = f.s.pose == PCap ? g.capExt.p.z : f.s.p.z;
                EXPECT_NEAR(lowest, floor, 0.005f)
                    << "pose " << int(f.ep) << " storm " << sig.stormK << " at " << t;
            }
        }
    }
}

// The crew's material culls the inner faces, so every triangle must wind the same way seen from
// outside its box, in a model whose x is to starboard as in one whose x is to port.
TEST(CrewFigures, EveryFaceWindsOutwardOnEitherSide) {
    std::vector<PartBox> toStarboard = Parts();
    // Moving the starboard hull part to +x gives the same ship with x running to starboard.
    toStarboard[0].box = Around({3, 0, 0}, {0.1f, 10, 2});
    std::vector<float> sides;
    for (const auto& parts : {Parts(), toStarboard}) {
        const Geo g = Built(parts, std::string(Decks));
        Figures crew;
        crew.AddCaptain(g, Dress::EuropeanFormal);
        for (int i = 0; i < Count(g.mast); ++i)
            crew.AddSailor(g.mast[i], i, static_cast<Style>(i % 3));
        std::vector<Vec4> uvs;
        std::vector<std::uint32_t> tris;
        // Placing the crew in a model whose x runs to port mirrors the boxes, which reverses the
        // winding of their triangles. The last argument turns them back.
        crew.Topology(uvs, tris, g.star < 0);
        std::vector<Vec3> verts(crew.boxes.size() * 8);
        Fill(0.7f, Signals{.windX = 0.8f, .windY = -0.6f}, g, crew, verts);
        float least = 1e9f, most = -1e9f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vec3 a = verts[tris[t]], b = verts[tris[t + 1]], c = verts[tris[t + 2]];
            const Vec3 normal = Cross(b - a, c - a);
            if (Length(normal) < 1e-7f) continue;  // a box shrunk to nothing
            // Corners are numbered eight to a box, so corner 21 belongs to box 2.
            const size_t box = tris[t] / 8;
            Vec3 middle(0);
            for (size_t k = 0; k < 8; ++k)
                middle += verts[8 * box + k] / 8.0f;
            // Positive when the normal points away from the middle of its box, negative when it
            // points inwards.
            const float side = Dot(normal, (a + b + c) / 3.0f - middle);
            least = std::min(least, side), most = std::max(most, side);
        }
        // All values must share one sign. A single triangle wound the other way would put the
        // least below zero and the most above it.
        EXPECT_TRUE(least > 0 || most < 0) << "star " << g.star;
        sides.push_back(most);
    }
    // Each model can be consistent in itself and still be the reverse of the other, so the two
    // signs are compared as well.
    EXPECT_EQ(sides[0] > 0, sides[1] > 0);
}

TEST(CrewRig, LyingStillPutsSailHandsAtEaseAndHidesTheirGear) {
    const Geo g = Built(Parts(), std::string(Decks));
    Figures crew;
    crew.AddSailor(g.mast.front(), 0, SEuro);  // hauling on a rope
    crew.AddSailor(g.guns.front(), 1, SEuro);
    std::vector<Vec3> verts(crew.boxes.size() * 8);
    Fill(1, Signals{.dockK = 1}, g, crew, verts);
    // Lying still changes the man at the rope to a watchman, while the gunner keeps his pose.
    EXPECT_EQ(crew.figs[0].ep, PWatch);
    EXPECT_EQ(crew.figs[1].ep, PGun);
    const Fig& hauler = crew.figs[0];
    // The rope is the last box of the hauler.
    const int rope = hauler.b0 + hauler.bn - 1;
    ASSERT_EQ(crew.boxes[rope].pose, PHaul);
    // The box stays in the mesh, whose size is fixed, and is hidden by drawing all its corners
    // together.
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(verts[8 * rope + k], verts[8 * rope]) << "the rope shrinks to a point";
}

TEST(CrewRig, AtTheHelmViewTheCaptainStandsAsideWithHisGlass) {
    const Geo g = Built(Parts(), std::string(Decks));
    Figures crew;
    crew.AddCaptain(g, Dress::Eastern);
    // The glass is the last of the captain's boxes, which the next line confirms.
    const int glass = crew.figs[0].b0 + crew.figs[0].bn - 1;
    ASSERT_TRUE(crew.boxes[glass].spy);
    std::vector<Vec3> verts(crew.boxes.size() * 8);
    // Measures from the first corner of the glass to the last, and reads the corners anew at each
    // call, so it follows the latest fill.
    auto length = [&] { return glm::distance(verts[8 * glass], verts[8 * glass + 7]); };
    Fill(0, Signals{.blend = 0}, g, crew, verts);
    EXPECT_EQ(length(), 0);
    Fill(0, Signals{.blend = 1}, g, crew, verts);
    EXPECT_GT(length(), 0.4f);
    // Corners are in the model's frame, where starboard is -x here. Multiplying by the side's sign
    // brings them to the frame of the places.
    EXPECT_NEAR(g.star * verts[0].x, g.capHelm.p.x, 0.5f);
}

TEST(ShipCrew, StormComesOnWithTheWaves) {
    // Below 2.8 there is no storm. At 2.8 it sets in at 0.35 and rises evenly to 1 at 5.5, where
    // it stays: 4.15 is halfway, and 0.35 + 0.65 / 2 = 0.675.
    for (const auto& [height, level] :
         {std::pair{2.7f, 0.0f}, {2.8f, 0.35f}, {4.15f, 0.675f}, {5.5f, 1.0f}, {9.0f, 1.0f}})
        EXPECT_NEAR(ShipCrew::StormTarget(height), level, 1e-5f) << height;
}

}  // namespace
}  // namespace Korvane
