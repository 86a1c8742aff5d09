/*
 * Feeds chosen sky values into the static fields of WeatherView, calls BattleWeather::Take with a
 * wind direction and strength, and reads back what it stored. Both classes keep their state in
 * statics, so the fixture sets the inputs before each test and resets both sides afterwards; a
 * value left behind would leak into the next test.
 */
#include "battle/live/battle_weather_snapshot.h"

#include "render/sky/weather_view.h"
#include "stage/battle_weather.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

class WeatherSnapshot : public testing::Test {
protected:
    void SetUp() override {
        WeatherView::Have = true;
        WeatherView::RainNow = 0.5f;
        WeatherView::CloudNow = 0.8f;
    }
    void TearDown() override {
        WeatherView::Test = 0;
        WeatherView::Have = false;
        WeatherView::RainNow = WeatherView::CloudNow = 0;
        // The last test turns this off, and with it off Take records nothing.
        WeatherView::BattleSnap = true;
        BattleWeather::Clear();
    }
};

TEST_F(WeatherSnapshot, TakesTheLayersAndTheRecordedWind) {
    WeatherView::Test = 2;  // overcast: cloud of 0.75, 0.7 and 0.5
    // A direction of -90 is stored as 270, one full turn further on.
    BattleWeather::Take(-90, 0.6);
    EXPECT_TRUE(BattleWeather::Taken);
    EXPECT_EQ(BattleWeather::WindFrom, 270);
    EXPECT_FLOAT_EQ(BattleWeather::WindStr, 0.6f);
    EXPECT_FALSE(BattleWeather::Storm);
    // 10.5 and 7.5 fifteenths round to the even neighbour.
    EXPECT_EQ(BattleWeather::Summary, "low 11 mid 10 high 8 /15, rain 0.50, wind 270 0.60 (test)");
    EXPECT_EQ(BattleWeather::Short, "Clouds 11/10/8, rain 0.5");
}

TEST_F(WeatherSnapshot, ThunderNeedsAStormAndNoSnow) {
    WeatherView::Test = 5;
    BattleWeather::Take(10, 0.5);
    EXPECT_TRUE(BattleWeather::Storm);
    EXPECT_EQ(BattleWeather::Short, "Clouds 15/15/14, rain 0.5, thunder");
}

TEST_F(WeatherSnapshot, WithoutDataOrWithTheSwitchOffNothingIsDrawn) {
    WeatherView::Test = 5;
    WeatherView::Have = false;
    BattleWeather::Take(10, 0.5);
    EXPECT_EQ(BattleWeather::Low + BattleWeather::Rain, 0);
    EXPECT_EQ(BattleWeather::Short, "No weather data at the entry");
    // An rfind that starts at 0 can match just there, so this tests for a prefix.
    EXPECT_EQ(BattleWeather::Summary.rfind("no data, ", 0), 0u);

    WeatherView::BattleSnap = false;
    BattleWeather::Take(10, 0.5);
    EXPECT_FALSE(BattleWeather::Taken);
    EXPECT_EQ(BattleWeather::Short, "Key off: not taken");
}

}  // namespace
}  // namespace Korvane
