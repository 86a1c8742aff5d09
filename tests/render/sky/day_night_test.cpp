/*
 * Checks the model that turns time and place into the hour, the sun and moon, the light they cast
 * and the turning stars, along with the eye's adaptation and the sky dome's mesh. The model leaves
 * its results in variables of the namespace, which the tests read after each call to At. Values
 * fixed by hand, such as FixedHour, must be set before that call to have an effect.
 */
#include "render/sky/day_night.h"

#include "core/scope.h"
#include "engine/scene/time.h"
#include "render/sky/eye.h"
#include "render/sky/sky_bodies.h"
#include "render/sky/sky_maths.h"
#include "render/sky/star_field.h"

#include <gtest/gtest.h>

namespace Korvane::DayNight {
namespace {

constexpr double SkyDay = 30 * 60;
constexpr double RealDay = 86400;
// Counted from the base date. A year of the sky lasts twelve real days, so midsummer comes about
// three days, a quarter of a year, after the equinox.
constexpr double Equinox = 2.13 * RealDay;
constexpr double Midsummer = 5.15 * RealDay;

// Puts a clock that the test moves by hand in place of the system's. The clock and the fixed
// values are shared by the whole program, so the destructor restores them; -1 means not fixed.
class SkyModel : public testing::Test {
protected:
    SkyModel() { RealClock = &clock; }
    ~SkyModel() override {
        RealClock = &Clock::System();
        FixedHour = FixedMoonPhase = FixedCloud = -1;
    }

    void At(double secondsSinceBase, float lat, float lon = 0) {
        // Advance takes a difference, so the wanted time is turned into a step, which is negative
        // when going back.
        clock.Advance(secondsSinceBase - clock.Seconds());
        Model(lat, lon, 0);
    }

    ManualClock clock{Base.Ticks()};
};

// Longitude 0 has midnight at the base date, and 15 degrees make an hour. A quarter of a sky day
// is 6 h, and at -45 degrees it is 3 h earlier. 400 real days hold a whole number of sky days, so
// the 75 s left over give 1 h.
TEST_F(SkyModel, HourFollowsRealTimeAndLongitudeEvenBeforeTheBaseDate) {
    const struct {
        double seconds;
        float lon, hour;
    } cases[] = {{0, 180, 12},         {SkyDay / 4, 0, 6},     {SkyDay / 4, -45, 3},
                 {-SkyDay / 4, 0, 18}, {SkyDay * 2.5, -90, 6}, {-400 * RealDay + 75, 0, 1}};
    for (const auto& [seconds, lon, hour] : cases) {
        At(seconds, 0, lon);
        EXPECT_NEAR(Hour, hour, 0.01f) << seconds << " s at " << lon;
    }
}

TEST_F(SkyModel, SunRisesInTheEastAndClimbsWithTheSeason) {
    FixedHour = 6;
    At(Equinox, 40, 123);
    EXPECT_NEAR(SunDir.x, 1, 0.01f);

    FixedHour = 12;
    At(Equinox, 40);
    // At an equinox the noon sun stands at 90 less the latitude, here 50; midsummer adds the axis
    // tilt of 23.4.
    EXPECT_NEAR(SunEl, 50, 0.5f);
    EXPECT_LT(SunDir.y, 0);
    for (const double years : {0, 3, -7}) {
        At(Midsummer + years * 12 * RealDay, 40);
        EXPECT_NEAR(SunEl, 73.4f, 0.3f);
    }

    FixedHour = 0;
    At(Midsummer, 80);
    EXPECT_GT(SunEl, 0) << "the midnight sun";
}

TEST_F(SkyModel, FullMoonLightsTheNightAndCloudOrANewMoonDarkensIt) {
    FixedHour = 0;
    // Half way through its cycle the moon is full; phase 0 is new.
    FixedMoonPhase = 0.5f;
    At(Equinox, 10);
    EXPECT_GT(MoonEl, 70);
    EXPECT_NEAR(LastLux, 0.22f, 0.04f);
    EXPECT_EQ(LightDir, MoonDir);
    EXPECT_NEAR(SkyBodies::MilkyVisibility(), 0, 0.001f);
    const float moonlit = Light.Luminance();
    const float clearLux = LastLux;

    FixedCloud = 1;
    At(Equinox, 10);
    EXPECT_NEAR(LastLux, clearLux / 10, 0.001f);

    FixedCloud = FixedMoonPhase = 0;
    At(Equinox, 10);
    EXPECT_LT(Light.Luminance(), moonlit / 3);
    EXPECT_NEAR(Direct, 0, 1e-6f);
    EXPECT_FLOAT_EQ(SkyBodies::StarLimit(), 6.2f);
    EXPECT_GT(SkyBodies::MilkyVisibility(), 0.9f);
}

TEST_F(SkyModel, LightFadesThroughTheEveningWithoutAJump) {
    FixedMoonPhase = 0;
    // The light at 15 h is taken to be about 1, so the first step is checked as well.
    float before = 1;
    for (FixedHour = 15; FixedHour < 21; FixedHour += 0.005f) {
        At(Equinox, 30);
        const float light = Lum(Rgb(Light));
        ASSERT_NEAR(light, before, 0.02f) << "at " << FixedHour;
        before = light;
    }
    EXPECT_LT(before, 0.07f);
}

TEST_F(SkyModel, EyeTakesLongerToGetUsedToTheDarkThanToTheLight) {
    const auto look = [](float level, int tenths) {
        for (int i = 1; i < tenths; ++i) {
            Time::Advance(0.1);
            AdaptEye(level, WorldSky);
        }
        Time::Advance(0.1);
        return AdaptEye(level, WorldSky);
    };
    EyeSnap();
    EXPECT_EQ(AdaptEye(1, WorldSky), 1);
    // After 6 s of dark, 0.05 is left, as with a time constant of 2 s: e to the power -3. Back in
    // the light 1.5 s are enough for 0.953, four times as fast.
    EXPECT_NEAR(look(0, 60), 0.05f, 0.002f);
    EXPECT_NEAR(look(1, 15), 0.953f, 0.002f);

    // It moves once a frame, however often it is asked; another sky makes it jump.
    Time::Advance(0.1);
    const float once = AdaptEye(0, WorldSky);
    EXPECT_EQ(AdaptEye(0, WorldSky), once);
    EXPECT_EQ(AdaptEye(0.3f, BattleSky), 0.3f);
    Time::Advance(0.1);
    EXPECT_EQ(AdaptEye(0.6f, WorldSky), 0.6f);
}

TEST_F(SkyModel, TwilightTableGivesTheSunsLightAndFallsOnBelowIt) {
    const struct {
        float el, lg;
    } cases[] = {{5, 2.6f}, {0, 1.35f}, {-4.5f, -0.9f}, {-16, -5.5f}, {-20, -7.1f}};
    for (const auto& [el, lg] : cases) {
        EXPECT_NEAR(TwiLog(el), lg, 1e-4f) << el;
    }
    // A longer list of elevations than of lights is read to the shorter one's end.
    const ScopedValue elevations(TwiEl, {2, 0, -3, -6});
    const ScopedValue lights(TwiLg, {2.6f, 1.35f, -0.15f});
    // The last usable pair is -3 with -0.15. Below it the value falls by 0.4 a degree, so -5 gives
    // -0.95.
    EXPECT_NEAR(TwiLog(-5), -0.15f - 0.4f * 2, 1e-4f);
}

TEST_F(SkyModel, CloudDarkensTheNightByTheChosenSetsShare) {
    FixedHour = 0;
    FixedMoonPhase = 0;
    At(Equinox, 10);
    const float clear = LastLux;
    for (const bool v2 : {true, false}) {
        const ScopedValue darker(NightRealV2, v2);
        FixedCloud = 1;
        At(Equinox, 10);
        EXPECT_NEAR(LastLux, clear * (v2 ? 0.1f : 0.15f), 1e-6f);
        FixedCloud = -1;
    }
}

TEST_F(SkyModel, StarsTurnWithTheSunAboutThePole) {
    FixedHour = 15;
    At(Equinox, 35);
    const Mat3 heavens = SkyBodies::SkyRotation(SkyLst, SkyLat);
    // At the equinox the sun stands at right ascension 0.
    EXPECT_LT(AngleBetween(heavens * Vec3(1, 0, 0), Visible(SunDir, 0)), 0.5f);
    // The pole stands as high above the northern horizon as the latitude, and up is negative z.
    const Vec3 northAtLatitude(0, std::cos(35 * DegToRad), -std::sin(35 * DegToRad));
    EXPECT_LT(AngleBetween(heavens * Vec3(0, 0, 1), northAtLatitude), 0.1f);
}

TEST(SkyDome, IsASphereOfAtLeastFourRingsAndEightSegments) {
    // The request is raised to 4 rings and 8 segments. That gives 5 by 9 vertices, with the seam's
    // column doubled, and 4 * 8 * 6 = 192 indices.
    const MeshData dome = SkyBodies::BuildDome(2, 3);
    EXPECT_EQ(dome.positions.size(), 45u);
    EXPECT_EQ(dome.indices.size(), 192u);
    for (const Vec3& corner : dome.positions) {
        EXPECT_NEAR(Length(corner), 1, 1e-5f);
    }
    EXPECT_EQ(dome.positions.front(), Vec3(0, 0, 1));
    EXPECT_NEAR(dome.positions.back().z, -1, 1e-6f);
}

}  // namespace
}  // namespace Korvane::DayNight
