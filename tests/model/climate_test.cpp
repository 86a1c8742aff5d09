/*
 * Checks the game's calendar, its day and night, its map geometry and its winds against worked
 * figures. Where the date must follow the real day, a ManualClock gives the time and GameClock
 * reads it through its `real` pointer. Environment variables and static switches are changed
 * through scoped objects, so a change ends with its test. The wind tests rest on the other two
 * parts: they take the time of year from GameClock and the place from GeoMath.
 */
#include "core/scope.h"
#include "model/game_clock.h"
#include "model/geo_math.h"
#include "model/wind.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

TEST(GameClock, TheSeasonMovesAMonthWithEachRealDay) {
    const ScopedEnvironment unheld("ELLOWMERE_SEASON", nullptr);  // which the test programs hold
    // The months run in an unbroken cycle of twelve real days that does not restart with the real
    // month: 31 October gives December, 1 November January, and 13 November, twelve days on,
    // January again. The `totalDays` of 99 must not show in the date.
    const std::pair<DateTime, const char*> cases[] = {{{2026, 10, 31, 23}, "15 December 1580"},
                                                      {{2026, 11, 1}, "15 January 1580"},
                                                      {{2026, 11, 7}, "15 July 1580"},
                                                      {{2026, 11, 13}, "15 January 1580"}};
    for (const auto& [today, date] : cases) {
        const ManualClock real(today.Ticks());
        EXPECT_EQ((GameClock{.totalDays = 99, .real = &real}.DateText()), date);
    }
}

TEST(GameClock, APlayedTestCanHoldTheSeason) {
    const ManualClock real(DateTime{2026, 12, 30}.Ticks());
    const GameClock clock{.real = &real};
    struct Case {
        const char* set;
        int month;
    };
    const ScopedEnvironment season("ELLOWMERE_SEASON", nullptr);
    // Text that is no month from 1 to 12 leaves the season to the real day. 30 December is 59 days
    // after 1 November, a January day, and 59 mod 12 is 11, so a 12 here shows that the fallback
    // was taken.
    for (const Case c : {Case{"11", 11}, Case{"1", 1}, Case{"0", 12}, Case{"13", 12},
                         Case{"6x", 12}, Case{"", 12}}) {
        season.Set(c.set);
        EXPECT_EQ(clock.SeasonMonth(), c.month) << c.set;
    }
    season.Set(nullptr);
    EXPECT_EQ(clock.SeasonMonth(), 12);
}

TEST(GameClock, ADayLastsTenMinutes) {
    GameClock clock;
    EXPECT_FLOAT_EQ(clock.Daylight(), 0.1f);
    // 600 s make a whole day and 25 s an hour, so the other 168.75 s add 6 h 45 min to the 06:00
    // at which a new clock starts.
    clock.Advance(600 + 168.75f);
    EXPECT_EQ(clock.TimeText(), "12:45");
    EXPECT_EQ(clock.Daylight(), 1);
    // A hair before midnight the time must be cut down to the minute; rounding it would show an
    // hour that does not exist.
    clock.totalDays = 2 - 1e-12;
    EXPECT_EQ(clock.TimeText(), "23:59");
    EXPECT_EQ(clock.Daylight(), 0);
}

TEST(GameClock, OnlyADevelopmentBuildSpeedsUpAndRunsATrueCalendar) {
    GameClock clock{.totalDays = 1.5};
    EXPECT_EQ(clock.CycleSpeed(), 1);
    const ScopedValue development(GameClock::AllowSpeedup, true);
    EXPECT_EQ(clock.CycleSpeed(), 2);
    EXPECT_EQ(clock.DateText(), "15 April 1580");
    // A speed outside the permitted range falls back to 1 even with the switch on.
    clock.speed = 64;
    EXPECT_EQ(clock.CycleSpeed(), 1);
}

TEST(GeoMath, MeasuresTheShortWayRoundAndStaysOnTheMap) {
    const float y = GeoMath::YOfLat(60);
    // The points lie 200 units apart over the seam, 1.8 degrees of longitude or about 200.15 km at
    // the equator, which the cosine of 60 degrees halves. The long way round would be 39800 units.
    EXPECT_NEAR(GeoMath::Km({39900, y}, {100, y}), 100.08f, 0.01f);
    // The same halving makes 200 units west equal to 100 north, hence exactly north-west.
    EXPECT_NEAR(GeoMath::Bearing({100, y}, {39900, y + 100}), 315, 0.01f);
    // The cosine is zero at the pole, so the east-west scale is held at a small share of the
    // north-south one.
    EXPECT_FLOAT_EQ(GeoMath::KmPerUnitEW(90), 0.087f * GeoMath::KmPerUnitNS);
    // The result lies from 0 up to but not including 40000. Adding 40000 to -1e-6 rounds to 40000
    // in a float, so that case needs its own step back to 0.
    for (const auto& [x, wrapped] :
         {std::pair{-10.0f, 39990.0f}, {40000, 0}, {-1e-6f, 0}, {NotSet, 0}}) {
        EXPECT_EQ(GeoMath::WrapX(x), wrapped);
    }
}

TEST(Wind, BeltsPrevailAndTheMonsoonTurns) {
    const struct {
        const char* name;
        int month;
        float lat, lon, from;
    } cases[] = {
        {"summer monsoon", 7, 10, 70, 230},    {"winter monsoon", 1, 10, 70, 45},
        {"north-east trades", 1, 15, -40, 55}, {"south-east trades", 7, -15, -20, 125},
        {"roaring forties", 1, -45, 20, 285},  {"polar easterlies", 7, 75, 0, 70},
    };
    // The daily wind may stray up to 30 degrees from the belt's direction, so a hundred days are
    // tried, not one. The two monsoon rows share a place and differ in month alone.
    for (const auto& row : cases) {
        const Vec2 place{GeoMath::XOfLon(row.lon), GeoMath::YOfLat(row.lat)};
        for (int day = 0; day < 100; ++day) {
            const WindSample wind = Wind::At(GameClock::MidMonth(row.month), place, day);
            ASSERT_LE(std::abs(DeltaAngle(wind.from, row.from)), 30.01f) << row.name;
            ASSERT_GT(wind.strength, 0.25f) << row.name;
        }
    }
}

// The client and the server must agree on the wind, so the noise must never change.
TEST(Wind, NoiseIsPinned) {
    // Whole coordinates give a single 16-bit value scaled to 0..1; the 0.5 in the next line falls
    // midway between two such values and gives their mean.
    EXPECT_FLOAT_EQ(Wind::Noise(-3, 2, 5, 7), 46631 / 65535.0f);
    EXPECT_FLOAT_EQ(Wind::Noise(3, 0, 0.5f, 1), (477 + 38774) / 2.0f / 65535);
}

TEST(Wind, SailsGoByTheAngleAndOarsByTheStrength) {
    const struct {
        float from, strength;
        bool oared, lateen;
        float factor;
    } cases[] = {{0, 0.6f, false, false, 0.665f}, {270, 0.6f, false, false, 1.615f},
                 {90, 0.6f, false, true, 1.8f},   {157.5f, 0.3f, false, false, 1.083f},
                 {180, 0.6f, false, true, 1.52f}, {0, 0, false, false, 0.15f},
                 {0, 0.7f, true, false, 1},       {0, 1, true, false, 0.5f}};
    // The third argument stays 0, so `from` is also the angle between wind and course: 0 is dead
    // ahead, 180 astern. Sails keep 0.15 in a dead calm, while oars ignore a headwind of 0.7 and
    // lose half their pace at full strength.
    for (const auto& row : cases) {
        EXPECT_NEAR(Wind::WorldMul(row.from, row.strength, 0, row.oared, row.lateen), row.factor,
                    1e-4f);
    }
    EXPECT_EQ(Wind::Describe(350, 0.95f), "N · gale");
    EXPECT_EQ(Wind::Describe(90, 0.1f), "calm");
}

TEST(Wind, ALegAcrossTheSeamGoesTheShortWay) {
    const GameClock clock;
    const Vec2 west{39900, GeoMath::YOfLat(-45)};
    const Vec2 east{100, west.y};
    // The westerlies of this latitude help the eastward leg. Measured the long way round, the two
    // legs would swap directions and the inequality would turn over.
    EXPECT_GT(Wind::RouteMul(clock, west, east, false, false),
              1.4f * Wind::RouteMul(clock, east, west, false, false));
}

}  // namespace
}  // namespace Korvane
