/*
 * Checks the sea's weather: how waves slow and damage ships, how land shelters the water, and how
 * storms follow the seasons. Several tests compare two ways to the same reading, a combined or
 * remembered one against one worked out afresh, and demand equal floats, not near ones. The clock
 * is moved between readings so that a stale value would show.
 */
#include "navigation/sea.h"

#include "model/captain.h"
#include "model/game_clock.h"
#include "model/ship.h"
#include "navigation/small_sea.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

TEST(Sea, WavesSlowAShipAndThenDamageHer) {
    const struct {
        float ratio;
        bool oared;
        float speed, damage;
    } cases[] = {
        {0.5f, false, 1, 0},       {0.75f, false, 0.725f, 0},   {0.75f / 1.15f, true, 0.725f, 0},
        {0.999f, false, 0.45f, 0}, {1.5f, false, 0.45f, 0.22f}, {3, false, 0.45f, 0.42f}};
    for (const auto& [ratio, oared, speed, damage] : cases) {
        const SeaState sea{5.7f * ratio, 0};
        EXPECT_NEAR(Sea::SpeedMul(sea, 0.6f, oared), speed, 1e-4f) << ratio;
        EXPECT_NEAR(Sea::DamagePerDayFor(sea, 0.6f), damage, 1e-4f) << ratio;
    }
    // 3.25 is exact in binary, so this pins that halves round up.
    EXPECT_EQ(Sea::Describe({3.25f, 0}), "rough · 3.3 m");
}

TEST(Sea, FleetIsAsSeaworthyAsItsWeakestShip) {
    EXPECT_EQ(Sea::Rating("galeao_pt"), 0.9f);
    EXPECT_EQ(Sea::Rating("fusta"), 0.22f);
    EXPECT_EQ(Sea::Rating("no such class"), 0.6f);

    Captain captain;
    EXPECT_EQ(Sea::FleetRating(captain), 0.6f);
    captain.ships = {std::make_shared<Ship>(Ship{.cls = "carrack"}),
                     std::make_shared<Ship>(Ship{.cls = "galleon"})};
    EXPECT_FLOAT_EQ(Sea::FleetRating(captain), 0.8f);
    captain.ships[0]->hull = 0;
    // The carrack's 0.85 drops to 0.51 with no hull left, which puts her below the galleon's 0.8.
    EXPECT_FLOAT_EQ(Sea::FleetRating(captain), 0.85f * 0.6f);
}

TEST(Sea, LandToWindwardSheltersMost) {
    const auto chart = SmallSea().Fill({100, 101}, {100, 101}).Build();
    const Vec2 southOfTheRock = SmallSea::At(100, 100);

    // The result multiplies the waves, with 1 for open water. The rock is one cell to the north: a
    // wind from 350 degrees comes over it, one from 180 blows towards it.
    EXPECT_FLOAT_EQ(Sea::Shelter(chart->grid, southOfTheRock, 350), 0.25f);
    EXPECT_FLOAT_EQ(Sea::Shelter(chart->grid, southOfTheRock, 180), 0.4f);
    EXPECT_FLOAT_EQ(Sea::Shelter(chart->grid, SmallSea::At(50, 50), 0), 1);
}

// A fleet reads the wind and the sea at once: they are what each gives alone, on either side of
// the map's seam too.
TEST(Sea, TheWindBesideTheSeaIsTheWindItself) {
    const auto chart = SmallSea().Fill({100, 101}, {100, 101}).Build();
    GameClock clock;
    for (const Vec2& point : {SmallSea::At(100, 99), SmallSea::At(20, 30), Vec2{-15.5f, 2000},
                              Vec2{GeoMath::WorldWidth + 3.25f, 9000}}) {
        // The clock is not reset between points, so the twelve readings fall on twelve different
        // moments.
        for (int day = 0; day < 3; ++day, clock.totalDays += 7.3) {
            const auto [wind, sea] = Sea::WindAndSeaNow(chart->grid, clock, point);
            const WindSample alone = Wind::Now(clock, point);
            EXPECT_EQ(wind.from, alone.from);
            EXPECT_EQ(wind.strength, alone.strength);
            EXPECT_EQ(sea.height, Sea::Now(chart->grid, clock, point).height);
        }
    }
}

// The docks' weather is kept from one reading to the next only while the clock stands still, and
// a point given anew under an index is read afresh.
TEST(Sea, FixedPointsGiveTheWeatherOfTheMoment) {
    const auto chart = SmallSea().Fill({100, 101}, {100, 101}).Build();
    const Vec2 points[] = {SmallSea::At(100, 99), SmallSea::At(20, 30), Vec2{-15.5f, 2000}};
    Sea::FixedPointWeather docks;
    GameClock clock;
    // The tick is raised before the clock moves, so the clock stands still on the way to ticks 3,
    // 6, 9 and so on.
    for (int tick = 0; tick < 40; ++tick, clock.Advance(tick % 3 == 0 ? 0 : 0.05f + tick)) {
        for (int index = 0; index < 6; ++index) {
            // The points shift at ticks 10, 20 and 30. At 30 the clock has not moved either, so
            // weather kept by index and time alone would be wrong there.
            const Vec2 point = points[(index + tick / 10) % std::size(points)];
            const auto [wind, sea] = docks.Now(chart->grid, clock, index, point);
            const auto [windNow, seaNow] = Sea::WindAndSeaNow(chart->grid, clock, point);
            EXPECT_EQ(wind.from, windNow.from);
            EXPECT_EQ(wind.strength, windNow.strength);
            EXPECT_EQ(sea.height, seaNow.height);
            EXPECT_EQ(sea.wind, seaNow.wind);
        }
    }
}

TEST(Sea, StormsPeakInEachHemispheresWinter) {
    const auto meanHeight = [](int dayOfYear, float lat) {
        float sum = 0;
        for (int day = 0; day < 1000; ++day) {
            // A thousand days under one day of the year even out single storms and leave the
            // season. Days 15 and 196 are mid-January and mid-July.
            sum += Sea::At(dayOfYear, lat, -30, day).height;
        }
        return sum / 1000;
    };
    EXPECT_GT(meanHeight(15, 48), meanHeight(196, 48) + 0.3f);
    EXPECT_GT(meanHeight(196, -48), meanHeight(15, -48) + 0.3f);
}

}  // namespace
}  // namespace Korvane
