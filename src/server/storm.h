// Storms: where and in which season they form, how they travel, and the seas that they raise.
// Days here are calendar days, thirty to a game day.
#pragma once

#include "core/vector.h"
#include "model/storm.h"

#include <vector>

namespace Korvane {
class Random;
class WorldMap;
}  // namespace Korvane

namespace Korvane::Server {

enum class StormType { Gale = 1, Storm, Hurricane };

struct Storm {
    // 0..1. It builds up, blows, and dies away.
    float Intensity() const;
    // How much of it is felt at a point: its intensity near the eye, and nothing beyond its radius.
    float ForceAt(Vec2 point) const;
    void Advance(const WorldMap& grid, float days);
    bool Spent() const { return age >= lifeDays; }
    WeatherNet::StormIcon Icon() const;

    int id = 0;
    StormType type = StormType::Gale;
    Vec2 eye{0};
    Vec2 drift{0};  // map units a day
    float radiusKm = 0;
    float peakWaves = 0;  // metres
    float age = 0;
    float lifeDays = 0;
};

// Those that form in all the seas on one day of a month, still without their ids.
std::vector<Storm> FormStorms(const WorldMap& grid, int month, Random& random);

}  // namespace Korvane::Server
