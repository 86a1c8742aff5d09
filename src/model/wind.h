// The world's prevailing winds, and the speed that a ship gets from them.
//
// Belts of trades, westerlies and polar easterlies shift with the season; the monsoon and the
// Mediterranean have winds of their own; noise varies them all. There is no state: the same place
// and date give the same wind on every machine and thread.
#pragma once

#include "core/vector.h"

#include <string>

namespace Korvane {

class GameClock;
struct DateTime;

struct WindSample {
    float from = 0;      // compass degrees, [0, 360)
    float strength = 0;  // 0..1
};

namespace Wind {

// What a view shows before there is a world, and so a clock, to ask.
constexpr WindSample WithoutClock{270, 0.6f};

// `calendarDay` (see `GameClock::CalDays`) moves the noise.
WindSample At(int dayOfYear, float lat, float lon, double calendarDay);
WindSample At(const DateTime& date, Vec2 position, double calendarDay);
WindSample Now(const GameClock& clock, Vec2 position);
// Smooth value noise, 0..1.
float Noise(float x, float y, float z, int salt);

// The speed factor on a compass heading: 0.15..1.8 under sail, 0.5..1 under oars.
float WorldMul(float from, float strength, float heading, bool oared, bool lateen);
// The factor at `position`, heading straight for `target` without crossing the map's seam.
float WorldMulAt(const GameClock& clock, Vec2 position, Vec2 target, bool oared, bool lateen);
// The mean factor along a leg, taken the short way round.
float RouteMul(const GameClock& clock, Vec2 start, Vec2 end, bool oared, bool lateen);

Vec2 BlowsTo(float from);
std::string Dir(float bearing);
std::string Force(float strength);
// "NE · fresh breeze", or "calm".
std::string Describe(float from, float strength);

}  // namespace Wind
}  // namespace Korvane
