/*
 * Checks the shapes that towns are built from and the buildings and props made with them. Each
 * test draws into a fresh builder and judges the mesh by its vertex count, its colours or its
 * positions, without rendering a picture. A count tells which parts were drawn, since each kind of
 * part has a fixed number of vertices, and a colour tells whether a certain detail is there.
 * Height is negative z throughout.
 */
#include "render/towns/brush.h"

#include "render/harbour/city_template.h"
#include "render/towns/port_city.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Korvane {
namespace {

// Draws at the origin into an empty builder, so the result is what this one drawing added.
int Vertices(const std::function<void(Br&)>& draw, float scale = 1) {
    MB builder;
    Br brush(builder, 0, 0, 0, scale);
    draw(brush);
    return static_cast<int>(builder.Data().positions.size());
}

// Compares red, green and blue within a small tolerance and ignores alpha. A shaded vertex no
// longer has its plain colour, so a match needs at least one vertex that was left unshaded.
bool HasColour(const MB& builder, Color wanted) {
    return std::ranges::any_of(builder.Data().colors, [&](Color c) {
        return std::abs(c.r - wanted.r) < 1e-4f && std::abs(c.g - wanted.g) < 1e-4f &&
               std::abs(c.b - wanted.b) < 1e-4f;
    });
}

TEST(Brush, OnlyUprightWallsOnTheGroundDarkenAtTheFoot) {
    const Color wall{0.9f, 0.8f, 0.7f, 1};
    // The inner function copies its values, because it is called after this one has returned and
    // its parameters are gone.
    const auto upright = [&](float foot, float top, float tag) {
        return [=](Br& b) {
            b.tag = tag;
            b.FrontQ(0, 1, 0, foot, top, wall);
        };
    };
    // A quad of its own is six vertices; a band of the shading is four.
    EXPECT_EQ(Vertices(upright(0, 0.2f, 1)), 4);   // the foot band covers it
    EXPECT_EQ(Vertices(upright(0, 1, 1)), 8);      // a band and the wall above
    EXPECT_EQ(Vertices(upright(0.05f, 1, 1)), 6);  // it stands on something
    EXPECT_EQ(Vertices(upright(0, 1, Br::TagRoof)), 6);
    EXPECT_EQ(Vertices([&](Br& b) {  // a roof's slope
                  b.Q(b.V(0, 0, 0), b.V(1, 0, 0), b.V(1, 0.5f, 0.5f), b.V(0, 0.5f, 0.5f), wall);
              }),
              6);

    // A wall out of the water darkens at the water line, wood half as much.
    MB builder;
    Br brush(builder, 0, 0, 0, 1);
    brush.contactWater = true;
    brush.tag = Br::TagWood;
    brush.FrontQ(0, 1, 0, 0, 2, {1, 1, 1, 1});
    // Wood takes half of the darkening. If CwF0 were 0.6, the white wall would lose 0.2 and not
    // 0.4, leaving 0.8 at the foot.
    EXPECT_NEAR(builder.Data().colors.front().r, 1 - (1 - Br::CwF0) * 0.5f, 1e-4f);

    MB dry;
    Br onLand(dry, 0, 0, 0, 1);
    // The ground is given as 0.01 and the wall starts at 0.5. The foot meets nothing, so the wall
    // stays a plain quad of six.
    onLand.contactGround = [](float, float) { return 0.01f; };  // open water: nothing to meet
    onLand.tag = Br::TagWood;
    onLand.FrontQ(0, 1, 0, 0.5f, 2, wall);
    EXPECT_EQ(dry.Data().positions.size(), 6u);
}

TEST(Brush, FromAfarOnlySmallPartsAreSimpler) {
    const Color c{0.5f, 0.5f, 0.5f, 1};
    // Runs the same drawing twice, the second time with coarse set before anything is drawn, and
    // returns both counts.
    const auto both = [](const std::function<void(Br&)>& draw) {
        return std::pair{Vertices(draw), Vertices([&draw](Br& b) {
                             b.coarse = true;
                             draw(b);
                         })};
    };
    // The height of this wall decides: at 1 the coarse drawing merges the three bands into one,
    // and at 2 it keeps all three.
    const auto lowWall = [&](float top) {
        return [=](Br& b) {
            b.contactProp = true;
            b.tag = Br::TagWood;
            b.FrontQ(0, 1, 0, 0, top, c);
        };
    };
    // The two counts are written as sums of parts, so that a failure can be traced to the part
    // that is missing or extra.
    struct Case {
        const char* what;
        std::function<void(Br&)> draw;
        int full, coarse;
    };
    // A side of a round part takes six vertices and its piece of the lid three, so nine sides make
    // 81 and five make 45. The ring has six for each side and none for a lid. The window's frame
    // is the second 6, which is absent from the coarse sum.
    const std::vector<Case> cases{
        {"a small round part has five sides of nine",
         [&](Br& b) { b.Frus(0, 0, 0.3f, 0.5f, 0.3f, 1, 9, c); }, 9 * 9, 5 * 9},
        {"a large one keeps them", [&](Br& b) { b.Frus(0, 0, 2, 0.5f, 2, 1, 9, c); }, 9 * 9, 9 * 9},
        {"a ring has no lid", [&](Br& b) { b.Ring(0, 0, 2, 0.5f, 2, 1, 6, c, 0.3f); }, 6 * 6,
         6 * 6},
        {"a low wall darkens in one band", lowWall(1), 3 * 4, 4},
        {"a tall one in three", lowWall(2), 3 * 4, 3 * 4},
        {"a window loses its frame",
         [&](Br& b) { b.Win(0, 1, 0.2f, 0.3f, 0, c, c, c, true, true); }, 6 + 6 + 3 + 12,
         6 + 3 + 12},
    };
    for (const Case& test : cases)
        EXPECT_EQ(both(test.draw), std::pair(test.full, test.coarse)) << test.what;
}

TEST(Brush, ShapesDrawWhatTheyShould) {
    const Color c{0.5f, 0.5f, 0.5f, 1};
    // With an upper radius of 0.0005 the shape closes to a point, leaving one triangle a side, 18
    // vertices in all. At 0.0006 it still has an upper edge and a lid, which makes 54.
    EXPECT_EQ(Vertices([&](Br& b) { b.Frus(0, 0, 1, 1, 0.0005f, 2, 6, c); }), 6 * 3);
    EXPECT_EQ(Vertices([&](Br& b) { b.Frus(0, 0, 1, 1, 0.0006f, 2, 6, c); }), 6 * (6 + 3));
    // At this small size the battlement has as many vertices as a single box.
    EXPECT_EQ(Vertices([&](Br& b) { b.Battle(0, 0, 1, 1, 1, 0.1f, c); }),
              Vertices([&](Br& b) { b.Box(0, 0, 1, 1, 0.035f, 1.1f, c, c); }));
    // A frame with an alpha of 0.5 or less is no frame.
    EXPECT_EQ(
        Vertices([&](Br& b) { b.Win(0, 1, 0.2f, 0.3f, 0, c, c.WithAlpha(0.4f), c, false, false); }),
        6);
    EXPECT_EQ(Vertices([&](Br& b) { b.Win(0, 1, 0.2f, 0.3f, 0, c, c, c, true, true); }),
              6 + 6 + 3 + 12);

    // An even number of columns has no door.
    const CityStyle st = CityStyle::For(nullptr);
    // The door goes in the middle column, which exists for 3 columns but not for 2. The two
    // facades are otherwise drawn with the same values, so the door's colour tells them apart.
    MB even, odd;
    Br evenBrush(even, 0, 0, 0, 1), oddBrush(odd, 0, 0, 0, 1);
    evenBrush.Facade(0, 1, 0, 0.5f, 1, 0.3f, 2, st, true, false, false);
    oddBrush.Facade(0, 1, 0, 0.5f, 1, 0.3f, 3, st, true, false, false);
    EXPECT_FALSE(HasColour(even, st.door));
    EXPECT_TRUE(HasColour(odd, st.door));
}

TEST(PortCity, LooksPickTheirBuildingAndAVariantFliesAFlag) {
    const CityStyle st = CityStyle::For(nullptr);
    const auto drawn = [&](std::string_view look, int variant) {
        MB builder;
        Br brush(builder, 0, 0, 0, 1);
        PortCity::Building(brush, look, st, variant, 0);
        return builder.Data();
    };
    // Looks are matched by exact spelling. The capital in Bank makes it as unknown as warehouse,
    // and both are drawn as the shop.
    EXPECT_EQ(drawn("Bank", 0).positions, drawn("shop", 0).positions);
    EXPECT_EQ(drawn("warehouse", 0).positions, drawn("shop", 0).positions);
    EXPECT_NE(drawn("bank", 0).positions, drawn("shop", 0).positions);

    // The flag is the last thing drawn, so its colour is on the last vertex.
    const std::size_t plain = drawn("coffee", 0).positions.size();
    struct Case {
        int variant;
        Color flag;
    };
    // Variant 7 checks that numbers above 3 still get a flag, here the same gold as 3.
    for (const Case test : {Case{1, PortCity::Red}, Case{2, PortCity::Blue},
                            Case{3, PortCity::Gold}, Case{7, PortCity::Gold}}) {
        const MeshData flown = drawn("coffee", test.variant);
        // Stops the test if no flag was added, since the last vertex would then belong to the
        // building and the colour checks would mean nothing.
        ASSERT_GT(flown.positions.size(), plain) << test.variant;
        const Color last = flown.colors.back();
        EXPECT_NEAR(last.r, test.flag.r, 1e-4f) << test.variant;
        EXPECT_NEAR(last.g, test.flag.g, 1e-4f) << test.variant;
        EXPECT_NEAR(last.b, test.flag.b, 1e-4f) << test.variant;
    }
}

TEST(PortCity, OnlyATiledCultureBandsTheTavern) {
    CityStyle st = CityStyle::For(nullptr);
    st.accent = {0.11f, 0.22f, 0.93f, 1};  // a colour nothing else in the tavern uses
    // The style is captured by reference and just the one switch changes, so the two taverns share
    // the accent colour that is searched for.
    const auto tavern = [&](bool azulejo) {
        st.azulejo = azulejo;
        MB builder;
        Br brush(builder, 0, 0, 0, 1);
        PortCity::Tavern(brush, st);
        return builder;
    };
    EXPECT_TRUE(HasColour(tavern(true), st.accent));
    EXPECT_FALSE(HasColour(tavern(false), st.accent));
}

TEST(PortCity, TownhouseSeedsChooseRoofAndChimney) {
    const CityStyle st = CityStyle::For(nullptr);
    // Everything but the seed and the kind is held fixed, so a difference between two houses comes
    // from those alone.
    const auto house = [&](int seed, int kind = 0) {
        MB builder;
        Br brush(builder, 0, 0, 0, 1);
        PortCity::Townhouse(brush, -0.2f, 0.2f, -0.3f, 0.3f, 2, 0.26f, st.walls[0], st.roof, st,
                            kind, true, seed);
        return builder;
    };
    // The house has no other vertex of this stone colour, as seed 6 shows, so finding it means
    // there is a chimney.
    EXPECT_TRUE(HasColour(house(5), PortCity::StoneW));  // a chimney
    EXPECT_FALSE(HasColour(house(6), PortCity::StoneW));
    EXPECT_FALSE(HasColour(house(-3), PortCity::StoneW));  // never for a negative seed
    // The colour check would miss a change of shape, so the vertex counts are compared too.
    EXPECT_NE(house(5).Data().positions.size(), house(6).Data().positions.size());
    // Kind 3 lets the seed choose the dome: 3 is odd and gets one in the accent colour, while 4
    // goes without.
    EXPECT_TRUE(HasColour(house(3, 3), st.accent));  // an odd seed's dome
    EXPECT_FALSE(HasColour(house(4, 3), st.accent));
}

// The grand buildings stand on the ground within their cell and under the tallest pennant; the
// carriage and the bank bring their own colours to every town.
TEST(PortCity, ResidencesStandInTheirCellAndTheCarriageIsTheSameEverywhere) {
    const CityStyle english = CityStyle::For(&CityTemplate::For("english"));
    const CityStyle japanese = CityStyle::For(&CityTemplate::For("japanese"));
    const auto drawn = [](std::string_view look, const CityStyle& st) {
        MB builder;
        Br brush(builder, 0, 0, 0, 1);
        PortCity::Building(brush, look, st, 0, 0);
        return builder.Data();
    };
    for (const char* look : {"palace", "mansion", "estate", "carriage", "magistrate"}) {
        // The limits start beyond any real vertex, so the first one read replaces both low and
        // high.
        float low = 1e9f, high = -1e9f, wide = 0;
        for (const Vec3& p : drawn(look, english).positions) {
            // The sign is turned so that low and high read as heights above the ground.
            low = std::min(low, -p.z);
            high = std::max(high, -p.z);
            wide = std::max(wide, std::abs(p.x));
        }
        EXPECT_NEAR(low, 0, 0.02f) << look;
        EXPECT_LE(high, 2.8f + 1e-4f) << look;
        EXPECT_LE(wide, 0.7f) << look;
    }
    // The whole colour lists are compared in order, so one vertex taking its colour from the
    // town's style would fail this.
    for (const char* look : {"carriage", "bank"})
        EXPECT_EQ(drawn(look, english).colors, drawn(look, japanese).colors) << look;
    // The opposite check: it shows that the two styles do differ in colours a building uses,
    // without which the equality above would prove little.
    EXPECT_NE(drawn("palace", english).colors, drawn("palace", japanese).colors);
}

// Which culture's props stand before a place: the Japanese test comes before the Muslim one, and
// without a palette no culture's own props are drawn.
TEST(PortCity, CulturePropsFollowTheCulture) {
    constexpr Color Flag{0.2f, 0.7f, 0.3f, 1};
    constexpr Color Vermilion{0.82f, 0.2f, 0.12f, 1};
    constexpr Color Thatch{0.62f, 0.55f, 0.30f, 1};
    struct Case {
        PortElem e;
        const char* culture;
        bool muslim;
        Color drawn;
        Color notDrawn;
    };
    // Each row names a colour that must appear and one that belongs to another culture's props, so
    // drawing the wrong set, or two sets at once, fails. The Japanese palace is also marked Muslim
    // and must still get lanterns and no cypresses.
    const Case cases[] = {
        {PortElem::Pier, "japanese", false, Vermilion, PortCity::StoneW},          // a torii
        {PortElem::Pier, "indian", false, PortCity::StoneW, Vermilion},            // bathing steps
        {PortElem::Pier, "southeast_asian", false, Thatch, PortCity::StoneW},      // a stilt hut
        {PortElem::Pier, "english", false, Flag, PortCity::StoneW},                // the flag alone
        {PortElem::Palace, "japanese", true, PortCity::StoneD, PortCity::GreenD},  // lanterns
        {PortElem::Palace, "ottoman", true, PortCity::GreenD, PortCity::Green},    // cypresses
        {PortElem::Palace, "english", false, PortCity::Green, PortCity::StoneD},   // hedges
        {PortElem::Market, "ottoman", true, PortCity::Teal, PortCity::Lit},        // a kiosk
        {PortElem::Market, "chinese", false, PortCity::Lit, PortCity::StoneW},     // lanterns
        {PortElem::Market, "english", false, PortCity::StoneW, PortCity::Teal},    // a well
        {PortElem::Shop, "japanese", false, PortCity::Blue, PortCity::Dark},       // a curtain
    };
    const auto props = [&](PortElem e, const CityStyle* st, bool muslim) {
        MB builder;
        Br brush(builder, 0, 0, 0, 1);
        PortCity::CultureProps(brush, e, st, muslim, Flag, 1);
        return builder;
    };
    for (const Case& test : cases) {
        // A culture without a template of its own keeps its name here.
        CityStyle st = CityStyle::For(&CityTemplate::For(test.culture));
        st.culture = test.culture;
        const MB drawn = props(test.e, &st, test.muslim);
        EXPECT_TRUE(HasColour(drawn, test.drawn)) << test.culture << " " << int(test.e);
        EXPECT_FALSE(HasColour(drawn, test.notDrawn)) << test.culture << " " << int(test.e);
    }
    const CityStyle english = CityStyle::For(&CityTemplate::For("english"));
    // An English pier has no props of its own beyond the flag, so having no style at all must give
    // the same shape.
    EXPECT_EQ(props(PortElem::Pier, nullptr, false).Data().positions,
              props(PortElem::Pier, &english, false).Data().positions);
    // With nothing to draw for a tavern, the builder has to stay empty and not hold a stray part.
    EXPECT_TRUE(props(PortElem::Tavern, &english, false).Empty());
}

TEST(PortCity, PropsFollowTheSeedOnlyAtTheMarket) {
    const CityStyle st = CityStyle::For(nullptr);
    const auto props = [&](PortElem e, int seed, int grade) {
        MB builder;
        Br brush(builder, 0, 0, 0, 1);
        PortCity::Lod2Props(brush, e, st, false, PortCity::Red, seed, grade);
        return builder.Data().positions;
    };
    // The same seed must give the same market each time. Another seed moves the goods but adds and
    // removes none, which is why the next checks find different positions and equal counts.
    EXPECT_EQ(props(PortElem::Market, 3, 1), props(PortElem::Market, 3, 1));
    EXPECT_NE(props(PortElem::Market, 3, 1), props(PortElem::Market, 4, 1));
    EXPECT_EQ(props(PortElem::Market, 3, 1).size(), props(PortElem::Market, 4, 1).size());
    EXPECT_EQ(props(PortElem::Tavern, 3, 1), props(PortElem::Tavern, 4, 1));
    // Bunting from grade 2, and shrubs at 3.
    EXPECT_LT(props(PortElem::Bank, 0, 1).size(), props(PortElem::Bank, 0, 2).size());
    EXPECT_LT(props(PortElem::Bank, 0, 2).size(), props(PortElem::Bank, 0, 3).size());
    EXPECT_TRUE(props(PortElem::Estate, 0, 1).empty());

    // Grade 1 is the plain state and adds no decoration at all.
    EXPECT_EQ(Vertices([](Br& b) { PortCity::GradeDeco(b, 1, PortCity::Red); }), 0);
    // Six vertices are one plain quad, so this timber pattern comes to thirteen of them.
    EXPECT_EQ(Vertices([](Br& b) { PortCity::Timber(b, 0, 1, 0, 0.5f, 1, 5, PortCity::Dark); }),
              13 * 6);
}

}  // namespace
}  // namespace Korvane
