/*
 * Works out from the real UTC clock where the sun and the moon stand over a place. Real time runs
 * at two rates: DayMinutes real minutes make one day of the sky, while one real day moves the
 * season on by a month. PlaceSunAndMoon finds both bodies on the ecliptic, turns them into right
 * ascension and declination, then into directions, and writes the results to shared variables.
 * MeasureMoon reads SunDir and MoonDir from there, so it has to come last.
 */
#include "render/sky/sky_clock.h"

#include "geo/star_file.h"
#include "render/sky/day_night.h"

namespace Korvane::DayNight {
namespace {

constexpr double SinObliquity = 0.39778852;
constexpr double CosObliquity = 0.91747713;

constexpr double DaysInYear = 365.25;
constexpr double MarchEquinox = 80;

SkyPlace FromEcliptic(double longitude, double latitude) {
    const double sine = std::sin(longitude);
    const double north =
        std::sin(latitude) * CosObliquity + std::cos(latitude) * SinObliquity * sine;
    return {.ra = std::atan2(sine * CosObliquity - std::tan(latitude) * SinObliquity,
                             std::cos(longitude)),
            .dec = std::asin(Clamp(north, -1, 1))};
}

// Each real day is a month, taken from its middle.
double SunLongitude(double realDays) {
    // Real day 0 begins at day 15.2 of the year, about 64 degrees before the March equinox, where
    // the longitude is 0.
    const double dayOfYear = (Repeat(realDays, 12) + 0.5) * DaysInYear / 12;
    return (dayOfYear - MarchEquinox) * TwoPi / DaysInYear;
}

// The axes are x east, y north and z up. The hour angle grows westward, hence the minus on x.
Vec3 Dir(double hourAngle, double declination, double latitude) {
    const double meridian = std::cos(hourAngle) * std::cos(declination);
    const double polar = std::sin(declination);
    return Normalized(Vec3(-std::cos(declination) * std::sin(hourAngle),
                           polar * std::cos(latitude) - meridian * std::sin(latitude),
                           polar * std::sin(latitude) + meridian * std::cos(latitude)));
}

float ElevationOf(Vec3 direction) {
    return std::asin(Clamp(direction.z, -1, 1)) * RadToDeg;
}

void MeasureMoon() {
    const float alignment = Clamp(Dot(SunDir, MoonDir), -1, 1);
    // 0 at full moon and 180 at new. At half moon, 90 degrees, 2.6 magnitudes are lost, so MoonRel
    // is about 0.09 although MoonLit is 0.5.
    const float phaseAngle = 180 - std::acos(alignment) * RadToDeg;
    const float magnitudesLost = 0.026f * phaseAngle + 4e-9f * Square(Square(phaseAngle));
    MoonLit = (1 - alignment) / 2;
    MoonRel = std::pow(10.0f, -0.4f * magnitudesLost);
}

}  // namespace

double SecondsSinceBase() {
    return static_cast<double>(RealClock->UtcTicks() - Base.Ticks()) / TicksPerSecond;
}

void PlaceSunAndMoon(float lat, float lon) {
    const double realMinutes = SecondsSinceBase() / 60;
    const double skyDays = realMinutes / Max(DayMinutes, 1) + HourShift / 24.0;
    // Longitude shifts the local time: 90 degrees east is 6 hours ahead. A fixed hour ignores both
    // the clock and the longitude, but the moon's phase and node still run on.
    const double localDay = Fraction(FixedHour >= 0 ? FixedHour / 24.0 : skyDays + lon / 360.0);
    const double phase = FixedMoonPhase >= 0 ? Clamp01(Fraction(FixedMoonPhase))
                                             : Fraction(skyDays / Max(MoonDays, 1));

    const double sunLongitude = SunLongitude(realMinutes / (24 * 60));
    // Phase 0 puts the moon at the sun's longitude, a new moon; 0.5 puts it opposite, a full one.
    const double moonLongitude = sunLongitude + TwoPi * phase;
    const double node = TwoPi * Fraction(skyDays / Max(NodeDays, 1));
    const SkyPlace sun = FromEcliptic(sunLongitude, 0);
    const SkyPlace moon =
        FromEcliptic(moonLongitude, MoonIncl * DegToRad * std::sin(moonLongitude + node));
    const double hourAngle = (localDay - 0.5) * TwoPi;

    Hour = static_cast<float>(24 * localDay);
    MoonPhaseNow = static_cast<float>(phase);
    SkyLat = lat * DegToRad;
    // Hour angle plus right ascension is the sidereal time; less the moon's right ascension, it
    // gives the moon's hour angle below.
    SkyLst = static_cast<float>(hourAngle + sun.ra);
    SunDir = Dir(hourAngle, sun.dec, SkyLat);
    MoonDir = Dir(hourAngle + sun.ra - moon.ra, moon.dec, SkyLat);
    SunEl = ElevationOf(SunDir);
    MoonEl = ElevationOf(MoonDir);
    MeasureMoon();
}

}  // namespace Korvane::DayNight
