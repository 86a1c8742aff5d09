#include "navigation/sea.h"

#include "model/captain.h"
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
    EXPECT_FLOAT_EQ(Sea::FleetRating(captain), 0.85f * 0.6f);
}

TEST(Sea, LandToWindwardSheltersMost) {
    const auto chart = SmallSea().Fill({100, 101}, {100, 101}).Build();
    const Vec2 southOfTheRock = SmallSea::At(100, 100);

    EXPECT_FLOAT_EQ(Sea::Shelter(chart->grid, southOfTheRock, 350), 0.25f);
    EXPECT_FLOAT_EQ(Sea::Shelter(chart->grid, southOfTheRock, 180), 0.4f);
    EXPECT_FLOAT_EQ(Sea::Shelter(chart->grid, SmallSea::At(50, 50), 0), 1);
}

TEST(Sea, StormsPeakInEachHemispheresWinter) {
    const auto meanHeight = [](int dayOfYear, float lat) {
        float sum = 0;
        for (int day = 0; day < 1000; ++day) {
            sum += Sea::At(dayOfYear, lat, -30, day).height;
        }
        return sum / 1000;
    };
    EXPECT_GT(meanHeight(15, 48), meanHeight(196, 48) + 0.3f);
    EXPECT_GT(meanHeight(196, -48), meanHeight(15, -48) + 0.3f);
}

}  // namespace
}  // namespace Korvane
