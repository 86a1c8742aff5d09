// The world's weather: the field of cloud and rain, and the storms that cross it.
#pragma once

#include "model/weather_net.h"
#include "server/storm.h"

#include <map>
#include <mutex>

namespace Korvane {
class GameClock;
}

namespace Korvane::Server {

// The storm that is felt most at a point.
struct StormAtPoint {
    float force = 0;  // 0..1; 0 outside every storm
    float waves = 0;  // metres, where no land gives shelter
    Vec2 eye{0};
};

class Weather {
public:
    // The grid and the clock must outlive it.
    Weather(const WorldMap& map, const GameClock& gameClock, int worldSeed)
        : seed(worldSeed), grid(map), clock(gameClock) {}

    // Follows the clock.
    void Update();

    StormAtPoint StormAt(Vec2 point) const;
    WeatherGrid::Cell SkyAt(Vec2 point) const;
    // The nearest first, and no more than a client keeps.
    std::vector<WeatherNet::StormIcon> StormsKnownAt(Vec2 point) const;

    // Tiles are made anew for each step of the field.
    std::int64_t FieldStep() const { return fieldStep; }
    static int TileIndexAt(Vec2 point);
    // The window that a client keeps round that tile. Safe on many threads at once, between
    // updates.
    std::vector<WeatherNet::Tile> TilesAround(int tileIndex);

    // What is saved.
    int seed = 0;
    int stormSeq = 0;
    std::vector<Storm> storms;

private:
    void FormStormsOn(std::int64_t day);
    const std::string& TileAt(int column, int row);

    const WorldMap& grid;
    const GameClock& clock;
    std::optional<double> lastDay;  // in calendar days
    std::int64_t fieldStep = 0;
    double fieldMadeAt = 0;  // real seconds
    std::mutex tilesLock;    // the players' news is made on several threads
    std::map<std::pair<int, int>, std::string> tiles;
};

}  // namespace Korvane::Server
