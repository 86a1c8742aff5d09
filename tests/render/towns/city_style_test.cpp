/*
 * Checks the numbers that give a town its look: the colours and building forms of CityStyle, and
 * the surfaces and measures of StreetStyle. The palette tests build a style from a city template,
 * or from null for the defaults, then read its fields or put a copy through Prosper. The street
 * tests run tables of towns through the static makers and compare the result field by field.
 */
#include "render/towns/city_style.h"

#include "render/harbour/city_template.h"
#include "render/towns/street_style.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The tolerance is there because blended colours are float sums that need not equal the written
// decimals exactly.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(CityStyle, EachCultureKeepsItsOwnRoofsTowersAndShutters) {
    const CityStyle none = CityStyle::For(nullptr);
    EXPECT_EQ(none.culture, "default");
    // Without a template the walls start from (0.9, 0.85, 0.72) and the roof is (0.75, 0.35, 0.2);
    // the other walls lean towards their targets, the second roof colour is 14 % darker.
    ExpectColor(none.walls[0], {0.9f, 0.85f, 0.72f, 1});
    ExpectColor(none.walls[1], {0.9135f, 0.8185f, 0.5985f, 1});  // 45 % to (0.93, 0.78, 0.45)
    ExpectColor(none.walls[4], {0.795f, 0.811f, 0.729f, 1});     // 30 % to (0.55, 0.72, 0.75)
    ExpectColor(none.roof, {0.75f, 0.35f, 0.2f, 1});
    ExpectColor(none.roof2, {0.645f, 0.301f, 0.172f, 1});
    EXPECT_EQ(none.roofKind, 0);

    struct Case {
        std::string_view culture;
        int roofKind, towerKind;
        float tall;
        bool azulejo;
    };
    // The last row differs from the second only in its capital D, yet expects tower 0 and height 1
    // rather than 5 and 1.25: cultures are matched by exact case.
    for (const Case& c : {Case{"ottoman", 3, 2, 1, false}, Case{"dutch", 0, 5, 1.25f, false},
                          Case{"italian", 1, 5, 1, false}, Case{"portuguese", 0, 0, 1, true},
                          Case{"Dutch", 0, 0, 1, false}}) {
        // A copy, because the culture is overwritten on the next line and For hands out a
        // reference that others may share.
        CityTemplate style = CityTemplate::For(c.culture);
        style.culture = c.culture;  // a culture without a template of its own keeps its name
        const CityStyle palette = CityStyle::For(&style);
        EXPECT_EQ(palette.roofKind, c.roofKind) << c.culture;
        EXPECT_EQ(palette.towerKind, c.towerKind) << c.culture;
        EXPECT_FLOAT_EQ(palette.tall, c.tall) << c.culture;
        EXPECT_EQ(palette.azulejo, c.azulejo) << c.culture;
    }
    const CityTemplate& lisbon = CityTemplate::For("portuguese");
    ExpectColor(CityStyle::For(&lisbon).roof, {0.76f, 0.3f, 0.17f, 1});
}

TEST(CityStyle, WallsRepeatInEitherDirection) {
    const CityStyle palette = CityStyle::For(nullptr);
    // There are five walls, so 7 wraps to 2 and -1 to 4. A bare % would give -1 for -1 in C++,
    // which is no valid index.
    ExpectColor(palette.Wall(-1), palette.walls[4]);
    ExpectColor(palette.Wall(7), palette.walls[2]);
}

TEST(CityStyle, WealthBrightensAndPovertyWeathers) {
    const CityStyle before = CityStyle::For(nullptr);
    CityStyle same = before;
    // Prosper changes the style in place, so each case starts from its own copy of before. The
    // pair (0.4, 1) is neutral: wall and roof stay as they were.
    same.Prosper(0.4f, 1);
    ExpectColor(same.walls[0], before.walls[0]);
    ExpectColor(same.roof, before.roof);

    CityStyle rich = before;
    rich.Prosper(1, 3);
    ExpectColor(rich.walls[0],
                {0.9f + 0.07f * 0.28f, 0.85f + 0.11f * 0.28f, 0.72f + 0.2f * 0.28f, 1});
    EXPECT_NEAR(rich.roof.r, 0.75f * 1.0448f, 1e-4f);

    CityStyle poor = before;
    poor.Prosper(0, 1);
    EXPECT_NEAR(poor.walls[0].r, 0.9f + (0.62f - 0.9f) * 0.22f, 1e-4f);
    // Parts weather at different rates: walls move by 0.22, the second roof colour by 0.6 of that,
    // 0.132, and the trim by half, 0.11.
    EXPECT_NEAR(poor.roof2.g, before.roof2.g + (0.58f - before.roof2.g) * 0.132f, 1e-4f);
    EXPECT_NEAR(poor.trim.b, 0.88f + (0.5f - 0.88f) * 0.11f, 1e-4f);
}

TEST(StreetStyle, SurfacesFollowSizeAndClimate) {
    using enum StreetSurf;
    struct Case {
        int kind;
        std::string_view region, culture;
        float lat;
        StreetSurf quay, main, side, plaza;
        bool arid, tropical;
    };
    // An arid town is not tropical here, even at latitude 10. The row at -20 has neither region
    // nor culture, so no name is needed to count as tropical.
    for (const Case& c : {
             Case{1, "Iberia & Atlantic", "portuguese", 38, QuayStone, Cobbles, Cobbles, Flagstone,
                  false, false},
             Case{1, "Caribbean & Mexico", "spanish", 30, QuayStone, Cobbles, PackedEarth, Cobbles,
                  false, true},
             Case{0, "", "arab", 10, Sand, Sand, Sand, Sand, true, false},
             Case{1, "Arabia & Persian Gulf", "ottoman", 26, QuayStone, PackedEarth, Sand, Cobbles,
                  true, false},
             Case{2, "", "", -20, QuayStone, Flagstone, PackedEarth, Flagstone, false, true},
             Case{0, "Northern Europe", "swedish", 59, PackedEarth, PackedEarth, DirtPath,
                  PackedEarth, false, false},
         }) {
        const StreetStyle style = StreetStyle::Make(c.kind, c.region, c.culture, c.lat);
        EXPECT_EQ(style.quay, c.quay) << c.region << c.lat;
        EXPECT_EQ(style.main, c.main) << c.region << c.lat;
        EXPECT_EQ(style.side, c.side) << c.region << c.lat;
        EXPECT_EQ(style.plaza, c.plaza) << c.region << c.lat;
        EXPECT_EQ(style.arid, c.arid) << c.region << c.lat;
        EXPECT_EQ(style.tropical, c.tropical) << c.region << c.lat;
    }
    EXPECT_FLOAT_EQ(StreetStyle::For(nullptr).widthK, 1);
    EXPECT_EQ(StreetStyle::ForKind(0).terraceMax, 3);
}

// The size of a town sets how wide, how straight and how well walked its streets are.
TEST(StreetStyle, MeasuresFollowSize) {
    struct Case {
        int kind;
        float widthK, terraceStep;
        int terraceMax;
        float wobble, footMaxD, footProb;
    };
    // As towns grow, streets get wider and straighter: widthK climbs from 0.8 to 1.15 while wobble
    // falls from 0.28 to 0.08. terraceMax stops at 5 from kind 1 on.
    for (const Case& c :
         {Case{0, 0.8f, 5.5f, 3, 0.28f, 2.4f, 0.9f}, Case{1, 1.0f, 4.5f, 5, 0.12f, 1.4f, 0.6f},
          Case{2, 1.15f, 4.0f, 5, 0.08f, 1.0f, 0.45f}}) {
        const StreetStyle style = StreetStyle::ForKind(c.kind);
        EXPECT_FLOAT_EQ(style.widthK, c.widthK) << c.kind;
        EXPECT_FLOAT_EQ(style.terraceStep, c.terraceStep) << c.kind;
        EXPECT_EQ(style.terraceMax, c.terraceMax) << c.kind;
        EXPECT_FLOAT_EQ(style.wobble, c.wobble) << c.kind;
        EXPECT_FLOAT_EQ(style.footMaxD, c.footMaxD) << c.kind;
        EXPECT_FLOAT_EQ(style.footProb, c.footProb) << c.kind;
        EXPECT_EQ(style.laneEvery, 1) << c.kind;
    }
}

}  // namespace
}  // namespace Korvane
