/*
 * Moves storms with the calendar and mixes them into a computed fair-weather sky, which clients
 * get as encoded tiles. Update ages the storms, raises new ones and drops the tile cache that
 * TilesAround fills on demand. Storms follow game days, while the field steps on real seconds. The
 * queries see the storms as the last update left them.
 */
#include "server/weather.h"

#include "core/random.h"
#include "model/game_clock.h"
#include "model/geo_math.h"
#include "server/clouds.h"

#include <algorithm>

namespace Korvane::Server {
namespace {

using namespace WeatherGrid;

constexpr double CalmGameDays = 1;  // with which a new world begins
constexpr double FieldStepSeconds = 8;
constexpr float KnownWithinKm = 2500;
constexpr int WindowReach = 2;  // tiles on each side of the centre
constexpr float SnowBelowC = 1;

}  // namespace

void Weather::Update() {
    const double day = clock.CalDays();
    // The first update finds no earlier day and takes the present one, so no time passes and no
    // dawn is due.
    const double before = std::exchange(lastDay, day).value_or(day);
    for (Storm& storm : storms) {
        storm.Advance(grid, static_cast<float>(day - before));
    }
    std::erase_if(storms, [](const Storm& storm) { return storm.Spent(); });
    // A dawn is a whole day number reached since the last update, so a long gap skips none: from
    // 3.7 to 5.2, storms form on 4 and on 5.
    for (auto dawn = static_cast<std::int64_t>(before) + 1; dawn <= day; ++dawn) {
        FormStormsOn(dawn);
    }
    if (clock.RealSeconds() >= fieldMadeAt + FieldStepSeconds) {
        fieldMadeAt = clock.RealSeconds();
        ++fieldStep;
        // The references that TileAt returned die here, so no thread may be reading tiles during
        // an update.
        tiles.clear();
    }
}

void Weather::FormStormsOn(std::int64_t day) {
    if (clock.totalDays < CalmGameDays) return;
    // The draws start from the world's seed and the day, not from a running generator, so other
    // random draws cannot shift them.
    Random random(Random(seed).Next() + day);
    for (Storm& storm : FormStorms(grid, clock.Now().month, random)) {
        storm.id = ++stormSeq;
        storms.push_back(storm);
    }
}

StormAtPoint Weather::StormAt(Vec2 point) const {
    StormAtPoint worst;
    for (const Storm& storm : storms) {
        const float force = storm.ForceAt(point);
        const float waves = force * storm.peakWaves;
        // The highest waves win, not the greatest force and not a sum: force 0.5 with 8 m peaks
        // gives 4 m and beats force 0.9 with 3 m peaks, which gives 2.7 m.
        if (waves > worst.waves) worst = {force, waves, storm.eye};
    }
    return worst;
}

Cell Weather::SkyAt(Vec2 point) const {
    Cell sky = FairWeatherAt(seed, clock, point);
    const float force = StormAt(point).force;
    // Cloud closes in over the lower half of a storm's force, while rain grows with the whole of
    // it, so the sky is overcast before the rain is at its worst.
    const float overcast = SmoothEdge(0, 0.5f, force);
    sky.low = Lerp(sky.low, 1, overcast);
    sky.mid = Lerp(sky.mid, 1, overcast);
    sky.high = Lerp(sky.high, 1, overcast);
    sky.precipitation = Lerp(sky.precipitation, 1, force);
    if (sky.precipitation > 0 && sky.tempC < SnowBelowC) sky.flags |= Cell::SnowFlag;
    return sky;
}

std::vector<WeatherNet::StormIcon> Weather::StormsKnownAt(Vec2 point) const {
    const auto kmTo = [point](const WeatherNet::StormIcon& icon) {
        return GeoMath::Km(point, {icon.x, icon.y});
    };
    std::vector<WeatherNet::StormIcon> known;
    for (const Storm& storm : storms) {
        if (GeoMath::Km(point, storm.eye) <= KnownWithinKm) known.push_back(storm.Icon());
    }
    std::ranges::stable_sort(known, {}, kmTo);
    // The list is sorted by now, so the cut drops the farthest storms.
    known.resize(Min(Count(known), WeatherNet::MaxStorms));
    return known;
}

int Weather::TileIndexAt(Vec2 point) {
    const int row = Clamp(RowOf(point.y), 0, Rows - 1);
    return ColumnOf(point.x) / TileCells + row / TileCells * TileColumns;
}

std::vector<WeatherNet::Tile> Weather::TilesAround(int tileIndex) {
    const int middleRow = tileIndex / TileColumns;
    std::vector<WeatherNet::Tile> window;
    for (int row = Max(middleRow - WindowReach, 0);
         row <= Min(middleRow + WindowReach, TileRows - 1); ++row) {
        for (int across = -WindowReach; across <= WindowReach; ++across) {
            // The index is row times TileColumns plus column, so the remainder gives the column,
            // wrapped round the world. With 10 columns, one step west of index 20 is 19, hence
            // column 9 of the same row. Rows do not wrap but are cut off at the grid's edges.
            const int column = FloorMod(tileIndex + across, TileColumns);
            window.push_back({column, row, TileAt(column, row)});
        }
    }
    return window;
}

const std::string& Weather::TileAt(int column, int row) {
    const std::pair key(column, row);
    {
        const std::lock_guard lock(tilesLock);
        if (const auto made = tiles.find(key); made != tiles.end()) return made->second;
    }
    // Made outside the lock, so that those who want other tiles need not wait.
    std::string cells;
    for (int y = row * TileCells; y < (row + 1) * TileCells; ++y) {
        for (int x = column * TileCells; x < (column + 1) * TileCells; ++x) {
            cells += SkyAt((Vec2(x, y) + 0.5f) * Vec2(CellWidth, CellHeight)).Encode();
        }
    }
    const std::lock_guard lock(tilesLock);
    // Two threads may have made the same tile. The first one stored stays and the second is
    // discarded, so a reference already given out remains good; a map does not move its entries
    // when others are added.
    return tiles.try_emplace(key, std::move(cells)).first->second;
}

}  // namespace Korvane::Server
