// The state of the sea, and how much of it a ship can take. Like the wind that raises them, the
// waves depend only on the date and the place, so any thread may ask.
#pragma once

#include "core/vector.h"
#include "model/wind.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class GameClock;
class WorldMap;
struct Captain;
struct Ship;

struct SeaState {
    float height = 0.0f;  // significant wave height in metres, 0 to 11
    float wind = 0.0f;    // strength of the wind that raised it, 0 to 1
};

namespace Sea {

// In open water. `day` counts calendar days and moves the weather on.
SeaState At(int dayOfYear, float lat, float lon, double day);

// At a point of the map, where land near by gives shelter.
SeaState AtPos(const WorldMap& grid, int dayOfYear, Vec2 point, double day);
SeaState Now(const WorldMap& grid, const GameClock& clock, Vec2 point);

// The wind that `Wind::Now` gives at a point, with the sea that it raises there.
struct WindAndSea {
    WindSample wind;
    SeaState sea;
};
WindAndSea WindAndSeaNow(const WorldMap& grid, const GameClock& clock, Vec2 point);
WindAndSea WindAndSeaAt(const WorldMap& grid, int dayOfYear, Vec2 point, double day);

// What WindAndSeaNow gives at a few fixed points, such as the docks where many fleets lie at once,
// each worked out once for each moment of the clock. For one thread.
class FixedPointWeather {
public:
    // `index` names the point (a port's index); `point` must be the same for it each time.
    WindAndSea Now(const WorldMap& grid, const GameClock& clock, int index, Vec2 point);

private:
    struct Kept {
        int dayOfYear = -1;
        double day = 0;
        Vec2 point{};
        WindAndSea weather;
    };
    std::vector<Kept> kept;
};

// What is left of the open-water height, 0.25 to 1. Land to windward shelters most.
float Shelter(const WorldMap& grid, Vec2 point, float windFrom);

std::string_view Force(float height);  // "calm" to "storm"
std::string Describe(SeaState sea);    // "rough · 3.2 m"

// Seaworthiness, from 0.22 for a fusta to 0.9 for the best galleon.
float Rating(std::string_view classId);
float Effective(const Ship& ship);          // lessened by damage to the hull
float FleetRating(const Captain& captain);  // that of the weakest ship

// The wave height in metres that a rating can take, and the waves as a share of it.
float Capacity(float rating);
float Ratio(SeaState sea, float rating);

float SpeedMul(SeaState sea, float rating, bool oared);
float DamagePerDayFor(SeaState sea, float rating);
bool Dangerous(SeaState sea, float rating);

}  // namespace Sea
}  // namespace Korvane
